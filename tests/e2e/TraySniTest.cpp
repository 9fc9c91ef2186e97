// The tray icon through the StatusNotifierItem protocol: with a watcher and a host on the
// session bus the icon is published over D-Bus instead of docked in the XEmbed tray, the host's
// ContextMenu call opens the menu at the pointer, and Activate (a left click) opens nothing.

#include <X11/keysym.h>

#include <fstream>
#include <sstream>

#include "E2eFixture.h"
#include "TrayInput.h"
#include "harness/Input.h"
#include "harness/XRequests.h"

namespace driftleaf::e2e {
namespace {

// The lines a child has written to its output file so far.
std::vector<std::string> linesOf(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) {
    lines.push_back(line);
  }
  return lines;
}

class TraySni : public DriftleafTest {
 protected:
  Child spawn(std::vector<std::string> argv, const std::string& log,
              std::vector<std::string> env = InheritedEnvironment()) {
    ChildSpec launch;
    launch.argv = std::move(argv);
    launch.env = std::move(env);
    SetVariable(launch.env, "DBUS_SESSION_BUS_ADDRESS", bus_);
    launch.workdir = folders().work;
    launch.output = scratch() / log;
    return Child::Spawn(launch);
  }

  // A call of the item's method by the host, as dbus-send makes it.
  Child callItem(const std::string& item, const std::string& method, bool waitForReply) {
    std::vector<std::string> argv = {"dbus-send",
                                     "--session",
                                     "--dest=" + item,
                                     "/StatusNotifierItem",
                                     "org.kde.StatusNotifierItem." + method,
                                     "int32:640",
                                     "int32:400"};
    if (waitForReply) {
      argv.insert(argv.begin() + 2, "--print-reply");
    }
    return spawn(argv, method + ".log");
  }

  std::string bus_;
};

TEST_F(TraySni, TheHostsContextMenuCallOpensTheMenuAndActivateOpensNothing) {
  // A private session bus, and the stand-in watcher on it.
  Child daemon = spawn({"dbus-daemon", "--session", "--nofork", "--print-address"}, "bus.txt");
  ASSERT_TRUE(PollUntil([&] { return !linesOf(scratch() / "bus.txt").empty(); }, Patience));
  bus_ = linesOf(scratch() / "bus.txt").front();
  Child watcher = spawn({DRIFTLEAF_SNI_WATCHER}, "watcher.txt");
  ASSERT_TRUE(PollUntil([&] { return !linesOf(scratch() / "watcher.txt").empty(); }, Patience));
  ASSERT_EQ(linesOf(scratch() / "watcher.txt").front(), "ready");

  std::vector<std::string> env = folders().environment(session().display());
  Child program = spawn({DRIFTLEAF_BINARY}, "driftleaf.log", env);
  ASSERT_TRUE(PollUntil([&] { return linesOf(scratch() / "watcher.txt").size() >= 2; }, Patience))
      << "the program registered no item with the watcher";
  const std::string item = linesOf(scratch() / "watcher.txt").at(1);
  EXPECT_FALSE(FindTrayIcon(x(), program.pid())) << "the icon went to the XEmbed tray as well";

  MovePointer(x(), 640, 400);
  Child activate = callItem(item, "Activate", true);
  ASSERT_TRUE(activate.waitExit(Patience));
  Child contextMenu = callItem(item, "ContextMenu", true);
  // Answered at once: the menu is opened from the program's event loop, not inside the call.
  const auto answered = contextMenu.waitExit(Patience);
  ASSERT_TRUE(answered);
  EXPECT_TRUE(answered->cleanExit()) << ReadBytes(scratch() / "ContextMenu.log");
  std::optional<Window> menu;
  ASSERT_TRUE(
      PollUntil([&] { return (menu = FindPopupMenu(x(), program.pid())).has_value(); }, Patience))
      << "ContextMenu opened no menu";
  const Rect place = *RootGeometry(x(), *menu);
  EXPECT_EQ(place.x, 640);  // at the pointer
  EXPECT_EQ(place.y, 400);
  // Only one menu: the Activate before it opened none.
  EXPECT_TRUE(Ping(x(), *menu, Patience));
  TapKey(x(), XK_Escape);
  EXPECT_TRUE(PollUntil([&] { return !FindPopupMenu(x(), program.pid()); }, Patience));
  EXPECT_TRUE(program.running());
}

}  // namespace
}  // namespace driftleaf::e2e
