#pragma once

#include <sys/types.h>

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "harness/XConnection.h"

namespace driftleaf::e2e {

struct Rect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;

  friend bool operator==(const Rect&, const Rect&) = default;
};
std::ostream& operator<<(std::ostream& out, const Rect& r);

// What the window manager and the X server say about windows.
std::vector<Window> ClientStacking(const XConnection& x);  // managed windows, bottom first
std::optional<long> WindowPid(const XConnection& x, Window w);
std::vector<Window> ClientsOf(const XConnection& x, pid_t pid);     // bottom first
std::optional<Rect> RootGeometry(const XConnection& x, Window w);   // the window's own area
std::optional<Rect> FrameGeometry(const XConnection& x, Window w);  // its top-level ancestor
std::optional<Window> TopLevelOf(const XConnection& x, Window w);   // the window or its frame
std::vector<std::string> WmStates(const XConnection& x, Window w);  // _NET_WM_STATE atom names
bool Viewable(const XConnection& x, Window w);
// The windows inside `w`, bottom first, as the X server holds them; none when it cannot say.
std::vector<Window> ChildrenOf(const XConnection& x, Window w);
std::optional<Window> ActiveWindow(const XConnection& x);
// The free area of the screen, as the window manager announces it (_NET_WORKAREA): the screen
// less its panels; the whole screen when it announces none.
Rect WorkArea(const XConnection& x);

// The program's tray icon: the window with _XEMBED_INFO and the program's _NET_WM_PID that the
// window manager does not manage.
std::optional<Window> FindTrayIcon(const XConnection& x, pid_t pid);

// The cursor the X server shows now: its serial number, the same for every use of one cursor,
// and its name as the cursor theme named it when the program loaded it ("size_hor", "left_ptr",
// ...), empty when it has none (a cursor drawn from the core cursor font or a bitmap, as when no
// cursor theme is installed).
struct ShownCursor {
  unsigned long serial = 0;
  std::string name;
};
std::optional<ShownCursor> CurrentCursor(const XConnection& x);

// Screen pixels as 0xRRGGBB, read back from the root window (a 24-bit TrueColor screen).
class Capture {
 public:
  Capture(const XConnection& x, const Rect& area);  // clipped to the screen
  std::optional<std::uint32_t> at(int rootX, int rootY) const;
  int count(std::uint32_t rgb) const;
  const Rect& area() const { return area_; }
  // How many pixels differ from `other`'s, an area of the same size; every pixel when the sizes
  // differ.
  int differences(const Capture& other) const;

 private:
  Rect area_;
  std::vector<std::uint32_t> pixels_;
};

// A Windows colour value (0x00BBGGRR) as the screen shows it (0xRRGGBB).
constexpr std::uint32_t ScreenColour(std::uint32_t colorref) {
  return ((colorref & 0xFF) << 16) | (colorref & 0xFF00) | ((colorref >> 16) & 0xFF);
}

}  // namespace driftleaf::e2e
