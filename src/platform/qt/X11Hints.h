#pragma once
// Window-manager hints that Qt does not offer, set on the X window directly.

#include <QWindow>

#include <cstdint>
#include <optional>
#include <vector>

struct xcb_connection_t;

namespace driftleaf {

// The atom named `name` on the X connection (XCB_ATOM_NONE when the server does not answer).
std::uint32_t InternAtom(xcb_connection_t* connection, const char* name);

class X11Hints {
 public:
  // Looks up the X connection and the atoms once. On another platform (offscreen, Wayland
  // without XWayland) every call does nothing.
  X11Hints();

  // Adds _NET_WM_STATE_SKIP_TASKBAR and _NET_WM_STATE_SKIP_PAGER to the window's state,
  // keeping the atoms it holds already. Qt merges its own states into the property when it
  // maps the window, so this is done before the first show and for every new window id.
  void skipTaskbarAndPager(WId window) const;

  // Asks the window manager, as a pager would, to put the window at the top (or the bottom) of
  // its layer. A raise the program asks for itself makes some window managers flash the window
  // in the taskbar as wanting the focus; a pager's request does not. False when the window
  // manager does not offer it (the caller then raises or lowers through Qt).
  bool restack(WId window, bool top) const;
  // The same, just above or below `sibling`, a window of the same layer. The request is sent
  // with the next flush.
  bool restack(WId window, WId sibling, bool above) const;

  // The program's windows as the window manager stacks them, bottom first (its
  // _NET_CLIENT_LIST_STACKING, windows of other programs included); none when it keeps none.
  std::optional<std::vector<WId>> clientStacking() const;

  // Sends every request made so far to the X server.
  void flush() const;

 private:
  xcb_connection_t* connection_ = nullptr;
  std::uint32_t netWmState_ = 0;
  std::uint32_t skipTaskbar_ = 0;
  std::uint32_t skipPager_ = 0;
  std::uint32_t restackWindow_ = 0;  // _NET_RESTACK_WINDOW, when the window manager offers it
  std::uint32_t demandsAttention_ = 0;
  std::uint32_t clientListStacking_ = 0;  // when the window manager offers it
};

}  // namespace driftleaf
