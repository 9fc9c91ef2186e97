/*
 * Plays the window manager and looks at windows from the X server's side, over the Qt
 * application's own XCB connection, so a QApplication on X11 must exist first. Requests are
 * flushed but not waited for; Settle then lets their effects reach Qt before a test checks them.
 */
#include "TestXServer.h"

#include <QApplication>
#include <QGuiApplication>

#include <xcb/xcb.h>

#include <cstdint>
#include <cstdlib>

#include "platform/qt/x11/X11Connection.h"

namespace driftleaf {
namespace {

xcb_connection_t* Connection() {
  return qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->connection();
}

// A client message to the window's own client, as a window manager sends it.
void SendToNote(WId window, const char* type, std::uint32_t data) {
  xcb_connection_t* x = Connection();
  xcb_client_message_event_t message{};
  message.response_type = XCB_CLIENT_MESSAGE;
  message.format = 32;
  message.window = static_cast<xcb_window_t>(window);
  message.type = InternAtom(x, type);
  message.data.data32[0] = data;
  // With an empty event mask the server delivers to the client that created the window.
  xcb_send_event(x, 0, message.window, XCB_EVENT_MASK_NO_EVENT,
                 reinterpret_cast<const char*>(&message));
  xcb_flush(x);
}

}  // namespace

QRect OnServer(WId window) {
  if (window == 0)
    return {};
  xcb_connection_t* x = Connection();
  xcb_get_geometry_reply_t* reply =
      xcb_get_geometry_reply(x, xcb_get_geometry(x, static_cast<xcb_window_t>(window)), nullptr);
  // No reply means the request failed, for instance because the window is gone; the result is then
  // a null rectangle, as for id 0.
  if (reply == nullptr)
    return {};
  const QRect geometry(reply->x, reply->y, reply->width, reply->height);
  std::free(reply);
  return geometry;
}

void AskToClose(WId window) {
  SendToNote(window, "WM_PROTOCOLS", InternAtom(Connection(), "WM_DELETE_WINDOW"));
}

void GiveFocus(WId window) {
  xcb_connection_t* x = Connection();
  xcb_set_input_focus(x, XCB_INPUT_FOCUS_PARENT, static_cast<xcb_window_t>(window),
                      XCB_CURRENT_TIME);
  xcb_flush(x);
}

// Only tells the client of a place: the window does not move, so OnServer still gives the old
// geometry.
void ReportPlace(WId window, QRect place) {
  xcb_connection_t* x = Connection();
  xcb_configure_notify_event_t report{};
  report.response_type = XCB_CONFIGURE_NOTIFY;
  report.event = static_cast<xcb_window_t>(window);
  report.window = report.event;
  report.x = static_cast<std::int16_t>(place.x());
  report.y = static_cast<std::int16_t>(place.y());
  report.width = static_cast<std::uint16_t>(place.width());
  report.height = static_cast<std::uint16_t>(place.height());
  xcb_send_event(x, 0, report.window, XCB_EVENT_MASK_STRUCTURE_NOTIFY,
                 reinterpret_cast<const char*>(&report));
  xcb_flush(x);
}

void Settle() {
  QApplication::processEvents();
  // The reply comes after the server has handled all earlier requests on this connection, so
  // events they caused here are already queued for the second pass.
  std::free(xcb_get_input_focus_reply(Connection(), xcb_get_input_focus(Connection()), nullptr));
  QApplication::processEvents();
}

}  // namespace driftleaf
