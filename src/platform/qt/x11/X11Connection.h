#pragma once
// The program's connection to the X server, the atoms its note windows and its messages to the
// window manager use, and what the window manager offers, looked up once.

#include <QObject>

#include <array>
#include <cstdint>

struct xcb_connection_t;

namespace driftleaf {

// The root window of the connection's first screen, the one the notes live on.
std::uint32_t RootOf(xcb_connection_t* connection);
// The atom named `name` on the X connection (XCB_ATOM_NONE when the server does not answer).
std::uint32_t InternAtom(xcb_connection_t* connection, const char* name);
// A client message about `window` to the window manager (the root window's redirecting
// listener), with its five 32-bit data items.
void SendToWindowManager(xcb_connection_t* connection, std::uint32_t window, std::uint32_t type,
                         const std::array<std::uint32_t, 5>& data);

// Each is XCB_ATOM_NONE (0) when the X server did not answer; the last three also when the
// window manager does not offer them.
struct X11Atoms {
  std::uint32_t netWmState = 0;
  std::uint32_t skipTaskbar = 0;
  std::uint32_t skipPager = 0;
  std::uint32_t demandsAttention = 0;
  std::uint32_t above = 0;
  std::uint32_t below = 0;
  std::uint32_t userTime = 0;  // _NET_WM_USER_TIME
  std::uint32_t wmProtocols = 0;
  std::uint32_t wmDeleteWindow = 0;
  std::uint32_t ping = 0;  // _NET_WM_PING
  std::uint32_t motifHints = 0;
  std::uint32_t windowType = 0;
  std::uint32_t utilityType = 0;
  std::uint32_t overrideType = 0;
  std::uint32_t normalType = 0;
  std::uint32_t netWmName = 0;
  std::uint32_t utf8String = 0;
  std::uint32_t netWmPid = 0;
  std::uint32_t activeWindow = 0;
  std::uint32_t embedInfo = 0;           // _XEMBED_INFO
  std::uint32_t restackWindow = 0;       // _NET_RESTACK_WINDOW
  std::uint32_t clientListStacking = 0;  // _NET_CLIENT_LIST_STACKING
  std::uint32_t moveResizeWindow = 0;    // _NET_MOVERESIZE_WINDOW
};

class X11Connection {
 public:
  // Looks up Qt's X connection, the atoms and what the window manager offers. On another
  // platform (offscreen, Wayland without XWayland) there is no connection, and every part of the
  // X display does nothing.
  X11Connection();
  X11Connection(const X11Connection&) = delete;
  X11Connection& operator=(const X11Connection&) = delete;

  // True on an X display.
  bool available() const { return connection_ != nullptr; }
  xcb_connection_t* xcb() { return connection_; }
  const X11Atoms& atoms() const { return atoms_; }

  // True when the desktop places the program's windows itself and moves none on the program's
  // request: an X server of a Wayland desktop (XWayland, whose screens it names XWAYLAND…)
  // whose window manager does not offer to move windows for others (_NET_MOVERESIZE_WINDOW), as
  // weston's does not. A Wayland desktop that keeps its X11 windows where their programs put
  // them offers it.
  bool desktopPlacesWindows() const { return desktopPlaces_; }

  // Sends every request made so far to the X server.
  void flush();
  // Sends every request made so far and waits until the X server has handled them.
  void sync();
  // Sends every request made so far at the end of the loop's turn: the requests of many windows
  // go out together.
  void flushLater();

 private:
  void lookUpAtoms();
  void readWhatTheWindowManagerOffers();

  xcb_connection_t* connection_ = nullptr;
  X11Atoms atoms_;
  bool desktopPlaces_ = false;
  // A flush is on its way to the end of the loop's turn; it goes with this object.
  bool flushPosted_ = false;
  QObject posts_;
};

}  // namespace driftleaf
