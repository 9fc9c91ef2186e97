#include "harness/XSession.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <fstream>
#include <stdexcept>

#include "harness/XConnection.h"

namespace driftleaf::e2e {
namespace {

constexpr milliseconds StartTimeout(20000);

// What keeps icewm from pulling off-screen notes back and keeps its task bar quiet: no clock,
// no monitors, so that it wakes nobody while a test or a measurement waits.
constexpr const char* Preferences =
    "LimitPosition=0\n"
    "LimitSize=0\n"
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

XSession::XSession(const std::filesystem::path& folder, const std::string& screen)
    : folder_(folder) {
  std::filesystem::create_directories(folder_);
  startServer(screen);
  startWindowManager();
}

XSession::~XSession() {
  windowManager_.stop();
  server_.stop();
}

void XSession::startServer(const std::string& screen) {
  int pipeFds[2];
  if (::pipe2(pipeFds, O_CLOEXEC) != 0) {
    throw std::runtime_error("pipe2 failed");
  }
  ChildSpec launch;
  launch.argv = {"Xvfb",      "-displayfd", std::to_string(pipeFds[1]),
                 "-screen",   "0",          screen,
                 "-nolisten", "tcp",        "-noreset"};
  launch.env = InheritedEnvironment();
  launch.output = folder_ / "xvfb.log";
  launch.inheritFd = pipeFds[1];
  try {
    server_ = Child::Spawn(launch);
    ::close(pipeFds[1]);
    display_ = readDisplayNumber(pipeFds[0], server_);
  } catch (...) {
    ::close(pipeFds[0]);
    throw;
  }
  ::close(pipeFds[0]);
}

void XSession::startWindowManager() {
  const std::filesystem::path home = folder_ / "wm-home";
  std::filesystem::create_directories(home / ".icewm");
  std::ofstream(home / ".icewm" / "preferences") << Preferences;

  ChildSpec launch;
  launch.argv = {"icewm"};
  launch.env = InheritedEnvironment();
  SetVariable(launch.env, "DISPLAY", display_);
  SetVariable(launch.env, "HOME", home.string());
  SetVariable(launch.env, "ICEWM_PRIVCFG", (home / ".icewm").string());
  SetVariable(launch.env, "XDG_CONFIG_HOME", (home / ".config").string());
  SetVariable(launch.env, "DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent");
  RemoveVariable(launch.env, "SESSION_MANAGER");
  launch.workdir = home;
  launch.output = folder_ / "icewm.log";
  windowManager_ = Child::Spawn(launch);

  const XConnection x(display_);
  const Atom wm = x.atom("WM_S0");
  const Atom tray = x.atom("_NET_SYSTEM_TRAY_S0");
  const bool ready = PollUntil(
      [&] {
        return windowManager_.running() && XGetSelectionOwner(x.get(), wm) != None &&
               XGetSelectionOwner(x.get(), tray) != None;
      },
      StartTimeout);
  if (!ready) {
    throw std::runtime_error("icewm did not take WM_S0 and _NET_SYSTEM_TRAY_S0 on " + display_);
  }
}

void XSession::endServer() {
  server_.signal(SIGTERM);
  server_.waitExit(milliseconds(10000));
  // The window manager ends on its own when its display goes; stop it if it lingers.
  if (!windowManager_.waitExit(milliseconds(5000))) {
    windowManager_.stop();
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
