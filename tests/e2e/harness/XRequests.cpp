/*
 * Drives windows from outside by sending client messages and faking input, and waits for the
 * replies. Messages for a program go straight to its window, while those for the window manager go
 * to the root window. The waits share one event loop that throws away events it is not looking
 * for, so two waits on the same connection must not overlap. ForeignWindow has its own connection,
 * and therefore its own event queue, which waits on the observer's connection cannot drain.
 */
#include "harness/XRequests.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <unistd.h>

#include <algorithm>

namespace driftleaf::e2e {
namespace {

XEvent clientMessage(Window w, Atom type, long l0, long l1, long l2) {
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = w;
  event.xclient.message_type = type;
  event.xclient.format = 32;
  event.xclient.data.l[0] = l0;
  event.xclient.data.l[1] = l1;
  event.xclient.data.l[2] = l2;
  return event;
}

void sendToWindowManager(const XConnection& x, XEvent event) {
  XSendEvent(x.get(), x.root(), False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
  XFlush(x.get());
}

// A number that tells this runner's ping apart from any other client message.
long cookie() {
  static_assert(sizeof(long) >= 4);
  const auto now = Clock::now().time_since_epoch().count();
  // The id travels as a 32-bit item and must compare equal when it returns as a long, so only 31
  // bits are kept and the sign bit stays clear: 0x180000005 becomes 5.
  return static_cast<long>(
      (static_cast<unsigned long>(now) ^ static_cast<unsigned long>(::getpid())) & 0x7FFFFFFFul);
}

// Reads queued events until `match` accepts one or the time is up.
template <typename Match>
bool awaitEvent(const XConnection& x, milliseconds timeout, Match&& match) {
  return PollUntil(
      [&] {
        // XNextEvent blocks on an empty queue, so XPending is asked first; otherwise the timeout
        // could not be kept. Events that do not match are consumed and lost, and those behind a
        // match stay queued.
        while (XPending(x.get()) > 0) {
          XEvent event{};
          XNextEvent(x.get(), &event);
          if (match(event)) {
            return true;
          }
        }
        return false;
      },
      timeout, milliseconds(1));
}

void pressChord(const XConnection& x, KeySym modifier, KeySym key) {
  Display* d = x.get();
  const KeyCode mod = XKeysymToKeycode(d, modifier);
  const KeyCode code = XKeysymToKeycode(d, key);
  // The modifier must be down before the key and up after it, or the key would arrive without it.
  XTestFakeKeyEvent(d, mod, True, CurrentTime);
  XTestFakeKeyEvent(d, code, True, CurrentTime);
  XTestFakeKeyEvent(d, code, False, CurrentTime);
  XTestFakeKeyEvent(d, mod, False, CurrentTime);
  XSync(d, False);
}

}  // namespace

bool Ping(const XConnection& x, Window w, milliseconds timeout) {
  Display* d = x.get();
  const Atom protocols = x.atom("WM_PROTOCOLS");
  const Atom ping = x.atom("_NET_WM_PING");
  const long id = cookie();
  // The answer goes to the root window with the structure masks set.
  XSelectInput(d, x.root(), StructureNotifyMask | SubstructureNotifyMask);
  // The id takes the place where the protocol carries a timestamp; the program echoes it, which
  // lets a late answer to an earlier ping be told apart.
  XEvent event = clientMessage(w, protocols, static_cast<long>(ping), id, static_cast<long>(w));
  // With an empty event mask the server delivers the message to the client that created the
  // window.
  XSendEvent(d, w, False, NoEventMask, &event);
  XFlush(d);
  const bool answered = awaitEvent(x, timeout, [&](const XEvent& e) {
    return e.type == ClientMessage && e.xclient.window == x.root() &&
           e.xclient.message_type == protocols && static_cast<Atom>(e.xclient.data.l[0]) == ping &&
           e.xclient.data.l[1] == id;
  });
  // Deselect first, then discard: the sync drops whatever the root selection still had queued,
  // along with any other event waiting on this connection.
  XSelectInput(d, x.root(), NoEventMask);
  XSync(d, True);
  return answered;
}

bool SyncWithWindowManager(const XConnection& x, milliseconds timeout) {
  Display* d = x.get();
  // The probe is never mapped; the frame extents request is meant for windows that are not yet on
  // the screen.
  const Window probe = XCreateSimpleWindow(d, x.root(), -10, -10, 1, 1, 0, 0, 0);
  // Selected before the request goes out, so that a quick answer cannot be missed.
  XSelectInput(d, probe, PropertyChangeMask);
  const Atom extents = x.atom("_NET_FRAME_EXTENTS");
  sendToWindowManager(x, clientMessage(probe, x.atom("_NET_REQUEST_FRAME_EXTENTS"), 0, 0, 0));
  const bool answered = awaitEvent(x, timeout, [&](const XEvent& e) {
    return e.type == PropertyNotify && e.xproperty.window == probe && e.xproperty.atom == extents;
  });
  XDestroyWindow(d, probe);
  XSync(d, True);
  return answered;
}

std::string Describe(CloseRequest request) {
  switch (request) {
    case CloseRequest::WmDeleteWindow:
      return "WmDeleteWindow";
    case CloseRequest::NetCloseWindow:
      return "NetCloseWindow";
    case CloseRequest::AltF4:
      return "AltF4";
  }
  return "?";
}

// True means that the request was sent, not that the window closed; the timeout matters only for
// AltF4.
bool SendCloseRequest(const XConnection& x, Window w, CloseRequest request, milliseconds timeout) {
  switch (request) {
    case CloseRequest::WmDeleteWindow: {
      XEvent event = clientMessage(w, x.atom("WM_PROTOCOLS"),
                                   static_cast<long>(x.atom("WM_DELETE_WINDOW")), CurrentTime, 0);
      XSendEvent(x.get(), w, False, NoEventMask, &event);
      XFlush(x.get());
      return true;
    }
    case CloseRequest::NetCloseWindow:
      // Source 2: a pager or taskbar, which the window manager obeys without a time check.
      sendToWindowManager(x, clientMessage(w, x.atom("_NET_CLOSE_WINDOW"), CurrentTime, 2, 0));
      return true;
    case CloseRequest::AltF4:
      // The fields are ordered differently here: _NET_ACTIVE_WINDOW takes the source first and
      // then the time, _NET_CLOSE_WINDOW the time first.
      sendToWindowManager(x, clientMessage(w, x.atom("_NET_ACTIVE_WINDOW"), 2, CurrentTime, 0));
      // The keys go to whichever window has the focus, so typing before the activation is seen
      // could close another one.
      if (!PollUntil([&] { return ActiveWindow(x) == w; }, timeout)) {
        return false;
      }
      pressChord(x, XK_Alt_L, XK_F4);
      return true;
  }
  return false;
}

void MovePointer(const XConnection& x, int rootX, int rootY) {
  XTestFakeMotionEvent(x.get(), DefaultScreen(x.get()), rootX, rootY, CurrentTime);
  XSync(x.get(), False);
}

ForeignWindow::ForeignWindow(const std::string& display, const Rect& place, std::uint32_t rgb)
    : connection_(display) {
  Display* d = connection_.get();
  window_ = XCreateSimpleWindow(d, connection_.root(), place.x, place.y,
                                static_cast<unsigned>(place.width),
                                static_cast<unsigned>(place.height), 0, 0, rgb);
  // Ask for the exact place, as a program that remembers its window's position does.
  XSizeHints hints{};
  hints.flags = USPosition | USSize;
  hints.x = place.x;
  hints.y = place.y;
  hints.width = place.width;
  hints.height = place.height;
  XSetWMNormalHints(d, window_, &hints);
  XStoreName(d, window_, "ordinary window");
  // Without this protocol a window manager has no polite way to close the window and may cut the
  // client's connection instead.
  Atom deleteWindow = connection_.atom("WM_DELETE_WINDOW");
  XSetWMProtocols(d, window_, &deleteWindow, 1);
  XMapWindow(d, window_);
  // The server must have processed the creation before another connection uses the window's id.
  XSync(d, False);
}

ForeignWindow::~ForeignWindow() {
  // This runs before the member connection_ is destroyed, so the display is still open.
  XDestroyWindow(connection_.get(), window_);
  XSync(connection_.get(), False);
}

bool ForeignWindow::waitViewable(const XConnection& observer, milliseconds timeout) const {
  return PollUntil(
      [&] {
        // Being viewable is not enough: the window must also be in the window manager's list,
        // which shows that it is managed.
        const auto stack = ClientStacking(observer);
        return Viewable(observer, window_) &&
               std::find(stack.begin(), stack.end(), window_) != stack.end();
      },
      timeout);
}

bool ForeignWindow::waitCloseRequest(milliseconds timeout) const {
  const Atom protocols = connection_.atom("WM_PROTOCOLS");
  const Atom deleteWindow = connection_.atom("WM_DELETE_WINDOW");
  // No event selection is needed, since the message is addressed to the window's creator. A
  // request that came before the call is still queued and counts, and a successful call uses up
  // one request.
  return awaitEvent(connection_, timeout, [&](const XEvent& e) {
    return e.type == ClientMessage && e.xclient.window == window_ &&
           e.xclient.message_type == protocols &&
           static_cast<Atom>(e.xclient.data.l[0]) == deleteWindow;
  });
}

}  // namespace driftleaf::e2e
