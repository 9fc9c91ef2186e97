/*
 * Subscribes to the root window's structure events and filters the native events for client
 * messages of type MANAGER, each of which queues the callback. The message's selection is not
 * examined, so the callback has to check for itself that a tray is there, as QtTray::trayAppeared
 * does.
 */
#include "platform/qt/tray/TrayWatch.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QMetaObject>

#include <xcb/xcb.h>

#include "platform/qt/x11/X11Connection.h"

#include <cstdlib>

namespace driftleaf {

TrayWatch::TrayWatch(std::function<void()> appeared) : appeared_(std::move(appeared)) {
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  // Leaves connection_ null, so the destructor knows that no filter was installed.
  if (x11 == nullptr || x11->connection() == nullptr) {
    return;
  }
  connection_ = x11->connection();
  manager_ = InternAtom(connection_, "MANAGER");
  // The announcement goes to the root window's structure listeners: make sure this client is
  // one, keeping the events Qt already asked for.
  const xcb_window_t root = RootOf(connection_);
  const auto attributes = xcb_get_window_attributes(connection_, root);
  if (auto* reply = xcb_get_window_attributes_reply(connection_, attributes, nullptr)) {
    // Setting a mask replaces this client's whole old one, hence the OR: 0x400000 | 0x20000 gives
    // 0x420000.
    const std::uint32_t mask = reply->your_event_mask | XCB_EVENT_MASK_STRUCTURE_NOTIFY;
    std::free(reply);
    xcb_change_window_attributes(connection_, root, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(connection_);
  }
  QCoreApplication::instance()->installNativeEventFilter(this);
}

TrayWatch::~TrayWatch() {
  if (connection_ != nullptr && QCoreApplication::instance() != nullptr) {
    QCoreApplication::instance()->removeNativeEventFilter(this);
  }
}

bool TrayWatch::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
  if (manager_ == 0 || eventType != "xcb_generic_event_t") {
    return false;
  }
  const auto* event = static_cast<const xcb_generic_event_t*>(message);
  // The top bit marks an event sent by another client: a client message (33) then arrives as 161,
  // and the mask gives 33 again.
  if ((event->response_type & 0x7F) != XCB_CLIENT_MESSAGE) {
    return false;
  }
  const auto* client = static_cast<const xcb_client_message_event_t*>(message);
  if (client->type == manager_) {
    // The queued call holds its own copy of the callback, which may therefore destroy this watch
    // while it runs.
    QMetaObject::invokeMethod(QCoreApplication::instance(), appeared_, Qt::QueuedConnection);
  }
  return false;  // Qt docks its icon on the same message
}

}  // namespace driftleaf
