#pragma once

#include <filesystem>
#include <string>

#include "harness/Child.h"

namespace driftleaf::e2e {

// A Wayland desktop with XWayland: weston with its X11 back end, in a window of a private Xvfb
// (the outer display), its XWayland display for X11 programs. Input reaches weston through the
// outer display: XTest input there is what weston's pointer and keyboard do. The constructor
// returns once weston's X11 window manager runs on the XWayland display; the destructor stops
// weston (which ends XWayland and its own clients) and the Xvfb, by their pids.
class WestonSession {
 public:
  // Weston's window is `width` × `height` at the outer screen's top-left corner; the outer
  // screen is larger, so that the pointer can leave weston's window.
  static constexpr int Width = 1024;
  static constexpr int Height = 700;

  // True when weston and XWayland are installed.
  static bool available();

  explicit WestonSession(const std::filesystem::path& folder);
  ~WestonSession();
  WestonSession(const WestonSession&) = delete;
  WestonSession& operator=(const WestonSession&) = delete;

  const std::string& outerDisplay() const { return outer_; }
  const std::string& xwaylandDisplay() const { return xwayland_; }
  const std::string& waylandDisplay() const { return socket_; }  // a name in runtimeFolder()
  const std::filesystem::path& runtimeFolder() const { return runtime_; }

  // Writes a picture of weston's window; false when `import` failed.
  bool saveScreenshot(const std::filesystem::path& png) const;

 private:
  std::filesystem::path folder_;
  std::filesystem::path runtime_;
  std::string outer_;
  std::string xwayland_;
  std::string socket_ = "wayland-e2e";
  Child server_;
  Child weston_;
};

}  // namespace driftleaf::e2e
