#pragma once
// Window-manager hints that Qt does not offer, set on the X window directly.

#include <QWindow>

#include <cstdint>

struct xcb_connection_t;

namespace driftleaf {

class X11Hints {
 public:
  // Looks up the X connection and the atoms once. On another platform (offscreen, Wayland
  // without XWayland) every call does nothing.
  X11Hints();

  // Adds _NET_WM_STATE_SKIP_TASKBAR and _NET_WM_STATE_SKIP_PAGER to the window's state,
  // keeping the atoms it holds already. Qt merges its own states into the property when it
  // maps the window, so this is done before the first show and for every new window id.
  void skipTaskbarAndPager(WId window) const;

 private:
  xcb_connection_t* connection_ = nullptr;
  std::uint32_t netWmState_ = 0;
  std::uint32_t skipTaskbar_ = 0;
  std::uint32_t skipPager_ = 0;
};

}  // namespace driftleaf
