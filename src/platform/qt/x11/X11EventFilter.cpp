#include "platform/qt/x11/X11EventFilter.h"

#include <QCoreApplication>

#include <xcb/xcb.h>

#include "platform/qt/x11/NoteWindowNote.h"
#include "platform/qt/x11/X11Connection.h"
#include "platform/qt/x11/X11Focus.h"
#include "platform/qt/x11/X11NoteWindows.h"
#include "platform/qt/x11/X11RawInput.h"
#include "platform/qt/x11/X11Repaints.h"

namespace driftleaf {

X11EventFilter::X11EventFilter(X11Connection& connection, X11NoteWindows& windows,
                               X11Repaints& repaints, X11Focus& focus, X11RawInput& rawInput)
    : connection_(connection),
      windows_(windows),
      repaints_(repaints),
      focus_(focus),
      rawInput_(rawInput) {
  if (connection_.available())
    QCoreApplication::instance()->installNativeEventFilter(this);
}

X11EventFilter::~X11EventFilter() {
  if (connection_.available())
    QCoreApplication::instance()->removeNativeEventFilter(this);
}

bool X11EventFilter::nativeEventFilter(const QByteArray& eventType, void* message,
                                       qintptr* /*result*/) {
  if (!connection_.available() || eventType != "xcb_generic_event_t")
    return false;
  const auto* event = static_cast<const xcb_generic_event_t*>(message);
  switch (event->response_type & 0x7F) {
    case XCB_MAP_NOTIFY:
      windows_.mapReported(static_cast<const xcb_map_notify_event_t*>(message)->window);
      return false;
    case XCB_EXPOSE:
      return repaints_.exposed(message);
    case XCB_GE_GENERIC:
      return rawInput_.event(message);
    case XCB_CONFIGURE_NOTIFY:
      positionReported(message);
      return false;
    case XCB_FOCUS_IN:
      return focus_.focusReported(message);
    case XCB_CLIENT_MESSAGE:
      return noteWindowMessage(message);
    case XCB_KEY_PRESS:
    case XCB_KEY_RELEASE:
      return noteWindowKey(message);
    case XCB_ENTER_NOTIFY:
    case XCB_BUTTON_PRESS:
    case XCB_BUTTON_RELEASE:
    case XCB_MOTION_NOTIFY:
      return noteWindowPointer(message);
    default:
      return false;
  }
}

// Only a window manager's report (one it sends, not the X server's) gives the position on the
// screen: the X server's own report of a reparented window is relative to the window manager's
// frame.
void X11EventFilter::positionReported(const void* message) {
  const auto* report = static_cast<const xcb_configure_notify_event_t*>(message);
  constexpr std::uint8_t Sent = 0x80;
  if ((report->response_type & Sent) == 0 || report->event != report->window)
    return;
  if (NoteWindowNote* note = windows_.noteIn(report->window))
    note->placeReported(QPoint(report->x, report->y), QSize(report->width, report->height));
}

// The pointer coming onto an asleep note, or a button pressed on it, wakes it. What reaches the
// note window itself once it is awake (the press, and the moves and the release of its grab,
// when the widget's window was not there yet as the press came) goes on to Qt as the widget's.
bool X11EventFilter::noteWindowPointer(void* message) {
  auto* pointer = static_cast<xcb_button_press_event_t*>(message);
  NoteWindowNote* note = windows_.noteIn(pointer->event);
  if (note == nullptr)
    return false;
  const std::uint8_t type = pointer->response_type & 0x7F;
  if (!note->awake() && (type == XCB_ENTER_NOTIFY || type == XCB_BUTTON_PRESS))
    note->awaken();
  if (type == XCB_ENTER_NOTIFY || !note->awake())
    return true;
  pointer->event = static_cast<xcb_window_t>(note->contentWindow());
  pointer->child = XCB_WINDOW_NONE;
  return false;
}

// A key typed while the note window has the focus and its widget not yet (the focus is handed
// on as soon as the program reads that the window has it) is the widget's: the event goes on to
// Qt as the widget's own.
bool X11EventFilter::noteWindowKey(void* message) {
  auto* key = static_cast<xcb_key_press_event_t*>(message);
  NoteWindowNote* note = windows_.noteIn(key->event);
  if (note != nullptr && note->awake())
    key->event = static_cast<xcb_window_t>(note->contentWindow());
  return false;
}

// The window manager's close request (Alt+F4, its menu) goes to the note. A ping goes back to the
// root window, as its answer.
bool X11EventFilter::noteWindowMessage(const void* message) {
  const auto* client = static_cast<const xcb_client_message_event_t*>(message);
  NoteWindowNote* note = windows_.noteIn(client->window);
  if (note == nullptr)
    return false;
  const X11Atoms& atoms = connection_.atoms();
  if (client->type != atoms.wmProtocols || client->format != 32)
    return true;
  if (client->data.data32[0] == atoms.ping) {
    xcb_client_message_event_t answer = *client;
    answer.response_type = XCB_CLIENT_MESSAGE;
    answer.window = RootOf(connection_.xcb());
    xcb_send_event(connection_.xcb(), 0, answer.window,
                   XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char*>(&answer));
    xcb_flush(connection_.xcb());
  } else if (client->data.data32[0] == atoms.wmDeleteWindow) {
    note->closeAsked();
  }
  return true;
}

}  // namespace driftleaf
