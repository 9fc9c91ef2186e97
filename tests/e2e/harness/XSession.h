#pragma once

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "harness/Child.h"

namespace driftleaf::e2e {

// The window managers the end-to-end tests run under: icewm (with its own tray), or openbox
// with trayer as the tray. DRIFTLEAF_E2E_WM=openbox chooses openbox; icewm otherwise.
enum class WindowManager { IceWm, Openbox };
WindowManager WindowManagerUnderTest();

// Starts Xvfb with one screen of `screen` ("WxHxD") on a display it picks itself, its output in
// `log`; gives the display (":N") once the server reports it.
std::string StartXvfb(const std::string& screen, const std::filesystem::path& log, Child& server);

// Starts Xvfb as StartXvfb does, with no window manager, and points this process's own Qt at it
// (to be called before the application object is made): the xcb platform on that display, no
// session bus (Qt would start a stray dbus-daemon that outlives the process) and no session
// manager. Gives the display.
std::string StartXvfbForQt(const std::string& screen, Child& server);

struct DesktopSpec {
  std::string screen = "1280x800x24";
  // The window manager keeps to its own default preferences, as on a user's desktop: icewm then
  // keeps a window that a program moves or enlarges within the screen's free area (openbox lets
  // it pass the edge either way). False turns icewm's limits off (LimitPosition=0,
  // LimitSize=0), for the few tests that place notes partly or wholly off the screen on purpose.
  bool keepsWindowsOnScreen = true;
  // Monitors laid over the screen, each a name and a geometry as `xrandr --setmonitor` takes
  // them ("L", "640/169x800/211+0+0"); none leaves the screen one monitor.
  std::vector<std::pair<std::string, std::string>> monitors = {};
};

// A private X desktop: Xvfb on a display it picks itself, and a window manager with a system
// tray. The constructor returns once the window manager and the tray own their selections; the
// destructor stops both, by their pids.
class XSession {
 public:
  // `folder` holds the window manager's home and the logs.
  explicit XSession(const std::filesystem::path& folder, const DesktopSpec& desk = {});
  ~XSession();
  XSession(const XSession&) = delete;
  XSession& operator=(const XSession&) = delete;

  const std::string& display() const { return display_; }
  pid_t serverPid() const { return server_.pid(); }
  pid_t windowManagerPid() const { return windowManager_.pid(); }

  // Ends the X server as a logout does (its clients lose their connection), and waits until it
  // and the window manager have gone.
  void endServer();

  // Writes a picture of the whole screen; false when `import` failed.
  bool saveScreenshot(const std::filesystem::path& png) const;

 private:
  void startServer(const std::string& screen);
  void setMonitors(const std::vector<std::pair<std::string, std::string>>& monitors);
  void startWindowManager(const DesktopSpec& desk);
  Child spawnOnDisplay(std::vector<std::string> argv, const std::filesystem::path& home,
                       const std::string& log) const;

  std::filesystem::path folder_;
  std::string display_;
  Child server_;
  Child windowManager_;
  Child tray_;  // trayer, beside a window manager without a tray of its own
};

}  // namespace driftleaf::e2e
