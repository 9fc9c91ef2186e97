/*
 * Brings up a nested desktop in dependency order: a private X server, weston as a client of it,
 * then the XWayland display that weston offers. Each stage supplies what the next one needs: the
 * outer display goes into weston's environment, and weston's log yields the inner display name.
 * The constructor throws if a stage does not come up, so a finished object has both displays in
 * place. Screenshots are taken on the outer display.
 */
#include "harness/WestonSession.h"

#include <X11/Xatom.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <regex>
#include <stdexcept>

#include "harness/XConnection.h"
#include "harness/XSession.h"

namespace driftleaf::e2e {
namespace {

// Bounds each of the constructor's two waits separately, so together they can take up to 40
// seconds.
constexpr milliseconds StartTimeout(20000);

bool onPath(const std::string& program) {
  const char* path = std::getenv("PATH");
  std::string rest = path != nullptr ? path : "";
  while (!rest.empty()) {
    const std::size_t end = rest.find(':');
    const std::filesystem::path folder = rest.substr(0, end);
    if (::access((folder / program).c_str(), X_OK) == 0)
      return true;
    // Without a further colon the rest becomes empty and ends the loop: "/usr/bin:/bin" tries
    // /usr/bin, then /bin, then stops.
    rest = end == std::string::npos ? "" : rest.substr(end + 1);
  }
  return false;
}

// Weston names the display it listens on for XWayland in its log, before XWayland runs: the
// first X11 client's connection starts it.
std::string xwaylandDisplayOf(const std::filesystem::path& log) {
  // A log that does not exist yet reads as empty text and gives an empty name, which the caller's
  // poll takes as "not yet".
  std::ifstream in(log);
  const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  std::smatch found;
  static const std::regex listening("xserver listening on display (:[0-9]+)");
  return std::regex_search(text, found, listening) ? found[1].str() : std::string();
}

bool windowManagerRuns(const XConnection& x) {
  Atom type = None;
  int format = 0;
  unsigned long count = 0;
  unsigned long left = 0;
  unsigned char* data = nullptr;
  const bool found =
      XGetWindowProperty(x.get(), x.root(), x.atom("_NET_SUPPORTING_WM_CHECK"), 0, 1, False,
                         XA_WINDOW, &type, &format, &count, &left, &data) == Success &&
      count == 1;
  // Xlib can hand back a buffer even when the property holds no items, so freeing depends on the
  // pointer, not on the result.
  if (data != nullptr)
    XFree(data);
  return found;
}

}  // namespace

bool WestonSession::available() {
  return onPath("weston") && onPath("Xwayland");
}

WestonSession::WestonSession(const std::filesystem::path& folder)
    : folder_(folder), runtime_(folder / "runtime") {
  std::filesystem::create_directories(runtime_);
  // The XDG runtime folder must be accessible to its owner only, whatever the umask left.
  std::filesystem::permissions(runtime_, std::filesystem::perms::owner_all,
                               std::filesystem::perm_options::replace);
  outer_ = StartXvfb("1280x800x24", folder_ / "xvfb.log", server_);

  ChildSpec launch;
  launch.argv = {"weston",
                 "--backend=x11-backend.so",
                 "--use-pixman",
                 "--xwayland",
                 "--no-config",
                 "--socket=" + socket_,
                 "--width=" + std::to_string(Width),
                 "--height=" + std::to_string(Height)};
  launch.env = InheritedEnvironment();
  SetVariable(launch.env, "DISPLAY", outer_);
  SetVariable(launch.env, "HOME", folder_.string());
  SetVariable(launch.env, "XDG_RUNTIME_DIR", runtime_.string());
  SetVariable(launch.env, "XDG_CONFIG_HOME", (folder_ / "config").string());
  RemoveVariable(launch.env, "WAYLAND_DISPLAY");
  launch.workdir = folder_;
  launch.output = folder_ / "weston.log";
  weston_ = Child::Spawn(launch);

  // The poll also ends when weston exits, to fail early instead of waiting out the timeout; the
  // empty name then tells failure from success.
  if (!PollUntil(
          [&] {
            xwayland_ = xwaylandDisplayOf(folder_ / "weston.log");
            return !xwayland_.empty() || !weston_.running();
          },
          StartTimeout) ||
      xwayland_.empty()) {
    throw std::runtime_error("weston did not offer an XWayland display (see weston.log in " +
                             folder_.string() + ")");
  }
  // This connection is itself the first X11 client, so it sets XWayland going; it stays open while
  // the window manager is awaited.
  const XConnection x(xwayland_);
  if (!PollUntil([&] { return windowManagerRuns(x); }, StartTimeout))
    throw std::runtime_error("weston's X11 window manager did not start on " + xwayland_);
}

WestonSession::~WestonSession() {
  // Weston goes first because it is a client of the outer server.
  weston_.stop();
  server_.stop();
}

bool WestonSession::saveScreenshot(const std::filesystem::path& png) const {
  std::filesystem::create_directories(png.parent_path());
  ChildSpec launch;
  launch.argv = {"import", "-window", "root", png.string()};
  launch.env = InheritedEnvironment();
  SetVariable(launch.env, "DISPLAY", outer_);
  launch.output = folder_ / "import.log";
  Child import = Child::Spawn(launch);
  const auto status = import.waitExit(milliseconds(20000));
  return status && status->cleanExit();
}

}  // namespace driftleaf::e2e
