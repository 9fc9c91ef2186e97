#include "harness/XSession.h"

#include <X11/Xatom.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <stdexcept>

#include "harness/XConnection.h"
#include "harness/XRequests.h"

namespace driftleaf::e2e {
namespace {

constexpr milliseconds StartTimeout(20000);

// What keeps icewm's task bar quiet: no clock, no monitors, so that it wakes nobody while a
// test or a measurement waits; where windows go is left to icewm's defaults. Only a desktop
// told not to keep windows on the screen has icewm's limits off, so that it leaves notes placed
// off the screen where they are.
constexpr const char* KeepOffScreenWindows =
    "LimitPosition=0\n"
    "LimitSize=0\n";
constexpr const char* Preferences =
    "TaskBarShowClock=0\n"
    "TaskBarShowCPUStatus=0\n"
    "TaskBarShowMEMStatus=0\n"
    "TaskBarShowNetStatus=0\n"
    "TaskBarShowMailboxStatus=0\n"
    "TaskBarShowAPMStatus=0\n"
    "TaskBarEnableSystemTray=1\n"
    "TaskBarShowTray=1\n"
    "ShowHelp=0\n";

// Reads the display number Xvfb writes to its -displayfd descriptor.
std::string readDisplayNumber(int fd, Child& server) {
  std::string text;
  const auto deadline = Clock::now() + StartTimeout;
  while (text.find('\n') == std::string::npos) {
    if (Clock::now() >= deadline || !server.running()) {
      throw std::runtime_error("Xvfb did not report a display");
    }
    pollfd entry{fd, POLLIN, 0};
    if (::poll(&entry, 1, 50) <= 0) {
      continue;
    }
    char buffer[32];
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got > 0) {
      text.append(buffer, static_cast<std::size_t>(got));
    } else if (got == 0) {
      throw std::runtime_error("Xvfb closed its display descriptor");
    }
  }
  return ":" + text.substr(0, text.find('\n'));
}

}  // namespace

WindowManager WindowManagerUnderTest() {
  const char* chosen = std::getenv("DRIFTLEAF_E2E_WM");
  return chosen != nullptr && std::string(chosen) == "openbox" ? WindowManager::Openbox
                                                               : WindowManager::IceWm;
}

XSession::XSession(const std::filesystem::path& folder, const DesktopSpec& desk) : folder_(folder) {
  std::filesystem::create_directories(folder_);
  startServer(desk.screen);
  setMonitors(desk.monitors);
  startWindowManager(desk);
}

XSession::~XSession() {
  tray_.stop();
  windowManager_.stop();
  server_.stop();
}

std::string StartXvfb(const std::string& screen, const std::filesystem::path& log, Child& server) {
  int pipeFds[2];
  if (::pipe2(pipeFds, O_CLOEXEC) != 0) {
    throw std::runtime_error("pipe2 failed");
  }
  ChildSpec launch;
  launch.argv = {"Xvfb",      "-displayfd", std::to_string(pipeFds[1]),
                 "-screen",   "0",          screen,
                 "-nolisten", "tcp",        "-noreset"};
  launch.env = InheritedEnvironment();
  launch.output = log;
  launch.inheritFd = pipeFds[1];
  std::string display;
  try {
    server = Child::Spawn(launch);
    ::close(pipeFds[1]);
    display = readDisplayNumber(pipeFds[0], server);
  } catch (...) {
    ::close(pipeFds[0]);
    throw;
  }
  ::close(pipeFds[0]);
  return display;
}

std::string StartXvfbForQt(const std::string& screen, Child& server) {
  std::string display = StartXvfb(screen, {}, server);
  ::setenv("DISPLAY", display.c_str(), 1);
  ::setenv("QT_QPA_PLATFORM", "xcb", 1);
  ::setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent", 1);
  ::unsetenv("SESSION_MANAGER");
  return display;
}

void XSession::startServer(const std::string& screen) {
  display_ = StartXvfb(screen, folder_ / "xvfb.log", server_);
}

// The first monitor takes the screen's output, the others none (Xvfb has one output).
void XSession::setMonitors(const std::vector<std::pair<std::string, std::string>>& monitors) {
  for (std::size_t k = 0; k < monitors.size(); ++k) {
    ChildSpec launch;
    launch.argv = {"xrandr", "--setmonitor", monitors[k].first, monitors[k].second,
                   k == 0 ? "screen" : "none"};
    launch.env = InheritedEnvironment();
    SetVariable(launch.env, "DISPLAY", display_);
    launch.output = folder_ / "xrandr.log";
    Child xrandr = Child::Spawn(launch);
    const auto status = xrandr.waitExit(StartTimeout);
    if (!status || !status->cleanExit())
      throw std::runtime_error("xrandr could not set monitor " + monitors[k].first);
  }
}

Child XSession::spawnOnDisplay(std::vector<std::string> argv, const std::filesystem::path& home,
                               const std::string& log) const {
  ChildSpec launch;
  launch.argv = std::move(argv);
  launch.env = InheritedEnvironment();
  SetVariable(launch.env, "DISPLAY", display_);
  SetVariable(launch.env, "HOME", home.string());
  SetVariable(launch.env, "ICEWM_PRIVCFG", (home / ".icewm").string());
  SetVariable(launch.env, "XDG_CONFIG_HOME", (home / ".config").string());
  SetVariable(launch.env, "DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent");
  RemoveVariable(launch.env, "SESSION_MANAGER");
  launch.workdir = home;
  launch.output = folder_ / log;
  return Child::Spawn(launch);
}

void XSession::startWindowManager(const DesktopSpec& desk) {
  const std::filesystem::path home = folder_ / "wm-home";
  std::filesystem::create_directories(home / ".icewm");
  std::filesystem::create_directories(home / ".config");
  const WindowManager manager = WindowManagerUnderTest();
  if (manager == WindowManager::IceWm) {
    std::ofstream(home / ".icewm" / "preferences")
        << (desk.keepsWindowsOnScreen ? "" : KeepOffScreenWindows) << Preferences;
    windowManager_ = spawnOnDisplay({"icewm"}, home, "icewm.log");
  } else {
    windowManager_ = spawnOnDisplay({"openbox", "--sm-disable"}, home, "openbox.log");
  }

  const XConnection x(display_);
  const Atom wm = x.atom("WM_S0");
  const Atom tray = x.atom("_NET_SYSTEM_TRAY_S0");
  const Atom check = x.atom("_NET_SUPPORTING_WM_CHECK");
  const auto owned = [&](Atom selection) { return XGetSelectionOwner(x.get(), selection) != None; };
  // openbox takes WM_S0 early in its start and manages windows only once it has announced
  // itself with _NET_SUPPORTING_WM_CHECK: a window mapped in between stays unmapped.
  const auto announced = [&] {
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long left = 0;
    unsigned char* data = nullptr;
    const bool found = XGetWindowProperty(x.get(), x.root(), check, 0, 1, False, XA_WINDOW, &type,
                                          &format, &count, &left, &data) == Success &&
                       count == 1;
    if (data != nullptr)
      XFree(data);
    return found;
  };
  if (!PollUntil([&] { return windowManager_.running() && owned(wm) && announced(); },
                 StartTimeout)) {
    throw std::runtime_error("the window manager did not take WM_S0 on " + display_);
  }
  if (manager == WindowManager::Openbox) {
    // A small tray at the bottom right corner, away from the notes of the tests.
    tray_ = spawnOnDisplay({"trayer", "--edge", "bottom", "--align", "right", "--widthtype",
                            "pixel", "--width", "120", "--height", "26"},
                           home, "trayer.log");
  }
  if (!PollUntil([&] { return owned(tray); }, StartTimeout)) {
    throw std::runtime_error("no tray took _NET_SYSTEM_TRAY_S0 on " + display_);
  }
  // Once the window manager answers a request, it manages the windows mapped after it. A
  // request sent before it listens on the root window is lost: ask again until one is answered.
  if (!PollUntil([&] { return SyncWithWindowManager(x, milliseconds(500)); }, StartTimeout)) {
    throw std::runtime_error("the window manager does not answer on " + display_);
  }
}

void XSession::endServer() {
  server_.signal(SIGTERM);
  server_.waitExit(milliseconds(10000));
  // The window manager and the tray end on their own when their display goes; stop them if
  // they linger.
  for (Child* child : {&windowManager_, &tray_}) {
    if (!child->waitExit(milliseconds(5000))) {
      child->stop();
    }
  }
}

bool XSession::saveScreenshot(const std::filesystem::path& png) const {
  std::filesystem::create_directories(png.parent_path());
  ChildSpec launch;
  launch.argv = {"import", "-window", "root", png.string()};
  launch.env = InheritedEnvironment();
  SetVariable(launch.env, "DISPLAY", display_);
  launch.output = folder_ / "import.log";
  Child import = Child::Spawn(launch);
  const auto status = import.waitExit(milliseconds(20000));
  return status && status->cleanExit();
}

}  // namespace driftleaf::e2e
