/*
 * Borrows Qt's X11 connection, looks up the atoms the program uses and reads from the root window
 * which optional requests the window manager lists as supported. The constructor does this once,
 * blocking on replies from the server; without an X11 connection it stops early and connection_
 * stays null, which flush and sync check for. The free functions take a bare connection. Requests
 * are buffered by xcb, so callers finish with flush, flushLater or sync.
 */
#include "platform/qt/x11/X11Connection.h"

#include <QGuiApplication>
#include <QScreen>

#include <unistd.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace driftleaf {

std::uint32_t RootOf(xcb_connection_t* connection) {
  return xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
}

// The message names the window it concerns but is sent to the root window, where the window
// manager listens. It is only queued here: it leaves with the next flush of the connection.
void SendToWindowManager(xcb_connection_t* connection, std::uint32_t window, std::uint32_t type,
                         const std::array<std::uint32_t, 5>& data) {
  xcb_client_message_event_t message{};
  message.response_type = XCB_CLIENT_MESSAGE;
  message.format = 32;
  message.window = window;
  message.type = type;
  std::copy(data.begin(), data.end(), message.data.data32);
  const xcb_window_t root = RootOf(connection);
  // The server delivers the event to clients that selected either of these masks on the root; a
  // window manager holds the redirect one.
  constexpr std::uint32_t ToWindowManager =
      XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT;
  xcb_send_event(connection, 0, root, ToWindowManager, reinterpret_cast<const char*>(&message));
}

std::uint32_t InternAtom(xcb_connection_t* connection, const char* name) {
  // The 0 has the server create the atom if the name is new, so a valid atom does not show that
  // the window manager supports what it names.
  const xcb_intern_atom_cookie_t cookie =
      xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name);
  xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookie, nullptr);
  // A failed request gives no reply; callers then get XCB_ATOM_NONE.
  if (reply == nullptr) {
    return XCB_ATOM_NONE;
  }
  const xcb_atom_t atom = reply->atom;
  std::free(reply);
  return atom;
}

namespace {

// XWayland names each screen it reports after itself (XWAYLAND0, XWAYLAND1, ...); an X server of
// its own names them after the outputs of the machine.
bool OnXWayland() {
  const auto screens = QGuiApplication::screens();
  // all_of is true for an empty list, so without the isEmpty test a program with no screens would
  // count as being on XWayland.
  return !screens.isEmpty() && std::ranges::all_of(screens, [](const QScreen* screen) {
    return screen->name().startsWith(QLatin1String("XWAYLAND"));
  });
}

bool windowManagerAnnounced(xcb_connection_t* connection, xcb_atom_t check) {
  const xcb_get_property_cookie_t cookie =
      xcb_get_property(connection, 0, RootOf(connection), check, XCB_ATOM_WINDOW, 0, 1);
  xcb_get_property_reply_t* reply = xcb_get_property_reply(connection, cookie, nullptr);
  // The property holds one window id, 4 bytes; an absent property gives a reply of length 0. A
  // missing reply also counts as not announced.
  const bool announced = reply != nullptr && xcb_get_property_value_length(reply) == 4;
  std::free(reply);
  return announced;
}

// A Wayland desktop may start XWayland for the program's connection and its window manager for
// X11 windows only beside it: what the window manager offers is read once it has announced
// itself, for two seconds at most.
void awaitWindowManager(xcb_connection_t* connection) {
  const xcb_atom_t check = InternAtom(connection, "_NET_SUPPORTING_WM_CHECK");
  constexpr int Tries = 100;
  constexpr useconds_t Pause = 20000;
  // The property is read before the first pause, so a window manager already there costs no wait.
  // Otherwise 100 pauses of 20000 microseconds add up to the two seconds, and the caller goes on
  // whether or not it was announced.
  for (int tried = 0; tried < Tries && !windowManagerAnnounced(connection, check); ++tried)
    ::usleep(Pause);
}

}  // namespace

X11Connection::X11Connection() {
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  if (x11 == nullptr || x11->connection() == nullptr) {
    return;
  }
  // The connection is Qt's own, so requests made here go out in one stream with Qt's.
  connection_ = x11->connection();
  lookUpAtoms();
  readWhatTheWindowManagerOffers();
}

// InternAtom waits for its reply, so each name costs a round trip to the server; the results are
// kept in atoms_.
void X11Connection::lookUpAtoms() {
  atoms_.netWmState = InternAtom(connection_, "_NET_WM_STATE");
  atoms_.skipTaskbar = InternAtom(connection_, "_NET_WM_STATE_SKIP_TASKBAR");
  atoms_.skipPager = InternAtom(connection_, "_NET_WM_STATE_SKIP_PAGER");
  atoms_.demandsAttention = InternAtom(connection_, "_NET_WM_STATE_DEMANDS_ATTENTION");
  atoms_.above = InternAtom(connection_, "_NET_WM_STATE_ABOVE");
  atoms_.below = InternAtom(connection_, "_NET_WM_STATE_BELOW");
  atoms_.userTime = InternAtom(connection_, "_NET_WM_USER_TIME");
  // The atoms the note windows carry.
  atoms_.wmProtocols = InternAtom(connection_, "WM_PROTOCOLS");
  atoms_.wmDeleteWindow = InternAtom(connection_, "WM_DELETE_WINDOW");
  atoms_.ping = InternAtom(connection_, "_NET_WM_PING");
  atoms_.motifHints = InternAtom(connection_, "_MOTIF_WM_HINTS");
  atoms_.windowType = InternAtom(connection_, "_NET_WM_WINDOW_TYPE");
  atoms_.utilityType = InternAtom(connection_, "_NET_WM_WINDOW_TYPE_UTILITY");
  atoms_.overrideType = InternAtom(connection_, "_KDE_NET_WM_WINDOW_TYPE_OVERRIDE");
  atoms_.normalType = InternAtom(connection_, "_NET_WM_WINDOW_TYPE_NORMAL");
  atoms_.netWmName = InternAtom(connection_, "_NET_WM_NAME");
  atoms_.utf8String = InternAtom(connection_, "UTF8_STRING");
  atoms_.netWmPid = InternAtom(connection_, "_NET_WM_PID");
  atoms_.activeWindow = InternAtom(connection_, "_NET_ACTIVE_WINDOW");
  atoms_.embedInfo = InternAtom(connection_, "_XEMBED_INFO");
}

void X11Connection::readWhatTheWindowManagerOffers() {
  const xcb_atom_t restack = InternAtom(connection_, "_NET_RESTACK_WINDOW");
  const xcb_atom_t stacking = InternAtom(connection_, "_NET_CLIENT_LIST_STACKING");
  const xcb_atom_t moveResize = InternAtom(connection_, "_NET_MOVERESIZE_WINDOW");
  const xcb_atom_t supported = InternAtom(connection_, "_NET_SUPPORTED");
  const bool onXWayland = OnXWayland();
  // Must come before _NET_SUPPORTED is read: a window manager still starting may not have set it,
  // and its requests would be taken as not offered.
  if (onXWayland)
    awaitWindowManager(connection_);
  const xcb_window_t root = RootOf(connection_);
  // The length is in 32-bit units, so up to 4096 atoms are read.
  const xcb_get_property_cookie_t cookie =
      xcb_get_property(connection_, 0, root, supported, XCB_ATOM_ATOM, 0, 4096);
  if (xcb_get_property_reply_t* reply = xcb_get_property_reply(connection_, cookie, nullptr)) {
    const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply));
    // An absent property comes back with format 0; count is then 0 and the searches below find
    // nothing.
    const int count = reply->format == 32 ? xcb_get_property_value_length(reply) / 4 : 0;
    // The atom is stored only when the window manager lists it, so these three fields tell support
    // as well as the name.
    if (std::find(atoms, atoms + count, restack) != atoms + count)
      atoms_.restackWindow = restack;
    if (std::find(atoms, atoms + count, stacking) != atoms + count)
      atoms_.clientListStacking = stacking;
    if (std::find(atoms, atoms + count, moveResize) != atoms + count)
      atoms_.moveResizeWindow = moveResize;
    std::free(reply);
  }
  // On XWayland, a window manager that does not list _NET_MOVERESIZE_WINDOW is taken as one that
  // places windows itself. Off XWayland this is false whatever is listed.
  desktopPlaces_ = onXWayland && atoms_.moveResizeWindow == XCB_ATOM_NONE;
}

void X11Connection::flush() {
  if (connection_ != nullptr)
    xcb_flush(connection_);
}

// The server handles a connection's requests in order, so once the reply to this small query is
// in, it has handled those sent before. The answer itself is thrown away. StartMaps relies on this
// between making the windows and mapping them.
void X11Connection::sync() {
  if (connection_ != nullptr)
    std::free(xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr));
}

void X11Connection::flushLater() {
  // Calls made while a flush is posted add nothing: ten in one turn of the event loop lead to one
  // flush.
  if (flushPosted_)
    return;
  flushPosted_ = true;
  QMetaObject::invokeMethod(
      &posts_,
      [this] {
        // Cleared first, so that a later call can post a new flush. The call is bound to posts_,
        // and Qt drops it if that object is destroyed before it runs.
        flushPosted_ = false;
        flush();
      },
      Qt::QueuedConnection);
}

}  // namespace driftleaf
