#pragma once
// The notification-area icon.

#include <cstdint>
#include <string>

namespace driftleaf {

// Mouse messages the tray icon reports, as the behaviour's handlers compare them.
inline constexpr std::uint32_t WM_MOUSEMOVE = 0x200;
inline constexpr std::uint32_t WM_LBUTTONDOWN = 0x201;
inline constexpr std::uint32_t WM_LBUTTONUP = 0x202;
inline constexpr std::uint32_t WM_LBUTTONDBLCLK = 0x203;
inline constexpr std::uint32_t WM_RBUTTONDOWN = 0x204;
inline constexpr std::uint32_t WM_RBUTTONUP = 0x205;

class TrayEvents {
 public:
  virtual ~TrayEvents() = default;
  virtual void trayMouse(std::uint32_t mouseMessage) = 0;
};

class Tray {
 public:
  virtual ~Tray() = default;
  // Shows the icon, its image read from the file; an unreadable file gives the built-in image.
  virtual void add(const std::string& iconFile, TrayEvents& events) = 0;
  virtual void remove() = 0;
};

}  // namespace driftleaf
