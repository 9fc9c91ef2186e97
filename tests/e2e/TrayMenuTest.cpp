// The tray icon and its menu on a real desktop: a right-button press opens the menu, which
// stays open after the release and closes on a click elsewhere; other clicks open nothing;
// Add New Note cascades; a right press while the about box shows is ignored; Help opens the
// page with the desktop's handler; Exit writes the store and ends the program.

#include <X11/keysym.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>

#include "E2eFixture.h"
#include "TrayInput.h"
#include "harness/Input.h"
#include "harness/XRequests.h"

namespace driftleaf::e2e {
namespace {

struct QPointOnScreen {
  int x = 0;
  int y = 0;
};

class TrayMenu : public DriftleafTest {
 protected:
  // Starts the program and waits for its icon in the tray.
  ProgramRun& startDocked() {
    ProgramRun& run = start();
    waitForIcon(run.pid());
    return run;
  }

  void waitForIcon(pid_t pid) {
    std::optional<Window> icon;
    const bool docked = PollUntil(
        [&] {
          icon = FindTrayIcon(x(), pid);
          return icon && Viewable(x(), *icon) && RootGeometry(x(), *icon);
        },
        Patience);
    ASSERT_TRUE(docked) << "no tray icon";
    icon_ = *icon;
    iconPlace_ = *RootGeometry(x(), icon_);
    // An answered ping means start-up is over and the icon takes presses.
    ASSERT_TRUE(Ping(x(), icon_, Patience));
  }

  // A right-button press on the icon and its release; the menu that opened. The press waits
  // until the program and the window manager have handled everything before it, as a hand
  // would be slower than both.
  // Where the next press on the icon goes. Presses follow each other at spots 8 pixels apart:
  // two presses of a button within the double-click time at one spot make a double click,
  // which opens nothing.
  QPointOnScreen nextSpot() {
    spot_ = (spot_ + 1) % 3;
    return {iconPlace_.x + iconPlace_.width / 2 + 8 * (spot_ - 1),
            iconPlace_.y + iconPlace_.height / 2};
  }

  // A right-button press on the icon and its release; the menu that opened. The press waits
  // until the program and the window manager have handled everything before it, as a hand
  // would be slower than both.
  std::optional<Window> openMenu(pid_t pid) {
    EXPECT_TRUE(Ping(x(), icon_, Patience));
    EXPECT_TRUE(SyncWithWindowManager(x(), Patience));
    const QPointOnScreen at = nextSpot();
    MovePointer(x(), at.x, at.y);
    PressButton(x(), 3);
    std::optional<Window> menu;
    PollUntil([&] { return (menu = FindPopupMenu(x(), pid)).has_value(); }, Patience);
    ReleaseButton(x(), 3);
    return menu;
  }

  // Chooses an item of the open menu with the keyboard: `downs` times Down (negative: Up).
  void chooseByKeys(int downs) {
    for (int i = 0; i < (downs < 0 ? -downs : downs); ++i) {
      TapKey(x(), downs < 0 ? XK_Up : XK_Down);
    }
    TapKey(x(), XK_Return);
  }

  // Nothing the program does after the events sent so far can still be on its way.
  void settle() { ASSERT_TRUE(Ping(x(), icon_, Patience)); }

  void screenshot(const std::string& name) {
    const auto shot =
        std::filesystem::path(DRIFTLEAF_E2E_FAILURES).parent_path() / "e2e-shots" / (name + ".png");
    session().saveScreenshot(shot);
  }

  Window icon_ = None;
  Rect iconPlace_;
  int spot_ = 0;
};

TEST_F(TrayMenu, ARightPressOpensTheMenuAtThePointerItStaysAfterTheReleaseAClickElsewhereEndsIt) {
  ProgramRun& run = startDocked();
  const QPointOnScreen at = nextSpot();
  const int px = at.x;
  const int py = at.y;
  MovePointer(x(), px, py);
  PressButton(x(), 3);
  std::optional<Window> menu;
  ASSERT_TRUE(
      PollUntil([&] { return (menu = FindPopupMenu(x(), run.pid())).has_value(); }, Patience))
      << "the press opened no menu";
  // At the pointer, moved only as far as keeps it on the work area: the icon sits in the task
  // bar at the bottom of the screen, so the menu rests on the task bar's top edge, above the
  // pointer, with the pointer within its width.
  const Rect place = *RootGeometry(x(), *menu);
  EXPECT_LE(place.x, px) << place;
  EXPECT_GE(place.x + place.width, px) << place;
  EXPECT_LE(place.y + place.height, py) << place;
  if (WindowManagerUnderTest() == WindowManager::IceWm) {
    // openbox's tray (trayer) reserves no part of the screen: the menu ends at the pointer.
    EXPECT_EQ(place.y + place.height, FrameGeometry(x(), icon_)->y) << place;
  }
  ReleaseButton(x(), 3);
  settle();
  EXPECT_TRUE(FindPopupMenu(x(), run.pid())) << "the release closed the menu";

  // The glyph column: white at its left edge, silver at its right edge. The menu's first paint
  // may come after the round trip that settled the release: read it once it is there.
  const int row = place.y + 3;
  std::optional<Capture> pixels;
  PollUntil(
      [&] {
        pixels.emplace(x(), place);
        return (pixels->at(place.x + 1, row).value_or(0) & 0xFF) >= 0xF0u;
      },
      Patience);
  EXPECT_GE(pixels->at(place.x + 1, row).value_or(0) & 0xFF, 0xF0u);
  const std::uint32_t silver = pixels->at(place.x + 24, row).value_or(0);
  EXPECT_NEAR(static_cast<int>(silver & 0xFF), 0xC0, 8) << std::hex << silver;
  MovePointer(x(), place.x + place.width / 2, place.y + 12);  // the first item lights up
  settle();
  screenshot("TrayMenu");

  Click(x(), 300, 300);
  EXPECT_TRUE(PollUntil([&] { return !FindPopupMenu(x(), run.pid()); }, Patience));
  EXPECT_TRUE(run.process().running());
  EXPECT_TRUE(run.windows(x()).empty());  // the click chose nothing
}

TEST_F(TrayMenu, LeftAndMiddleClicksAndDoubleClicksOpenNothing) {
  ProgramRun& run = startDocked();
  const QPointOnScreen at = nextSpot();
  Click(x(), at.x, at.y);
  DoubleClick(x(), at.x, at.y);
  PressButton(x(), 2);
  ReleaseButton(x(), 2);
  settle();
  EXPECT_FALSE(FindPopupMenu(x(), run.pid()));
  EXPECT_TRUE(run.windows(x()).empty());
}

TEST_F(TrayMenu, AddNewNoteCascadesAndExitWritesTheStoreAndEndsWithTheIconGone) {
  ProgramRun& run = startDocked();
  for (int i = 0; i < 2; ++i) {
    ASSERT_TRUE(openMenu(run.pid()));
    chooseByKeys(1);  // Add New Note
    ASSERT_TRUE(run.waitForWindows(x(), static_cast<std::size_t>(i) + 1, Patience));
  }
  std::vector<Rect> places;
  for (Window w : run.windows(x())) {
    places.push_back(*RootGeometry(x(), w));
  }
  ASSERT_EQ(places.size(), 2u);
  std::sort(places.begin(), places.end(), [](const Rect& a, const Rect& b) { return a.x < b.x; });
  EXPECT_EQ(places[0].x, 100);
  EXPECT_EQ(places[0].y, 100);
  EXPECT_EQ(places[1].x, 130);
  EXPECT_EQ(places[1].y, 130);

  ASSERT_TRUE(openMenu(run.pid()));
  chooseByKeys(-1);  // Exit, the last item
  const auto status = run.process().waitExit(Patience);
  ASSERT_TRUE(status) << "still running after Exit";
  EXPECT_TRUE(status->cleanExit()) << status->describe();
  const FolderContents store = ReadStore(folders().store());
  ASSERT_TRUE(store.contains("list.dat"));
  EXPECT_TRUE(store.at("list.dat").starts_with("2.0\r\nenglish.lng\r\n2\r\n"));
  EXPECT_TRUE(store.contains("0.dat") && store.contains("1.dat"));
  EXPECT_FALSE(FindTrayIcon(x(), run.pid()));
  EXPECT_FALSE(RootGeometry(x(), icon_)) << "the icon window is still in the tray";
}

TEST_F(TrayMenu, RightPressesWhileTheAboutBoxShowsAreIgnored) {
  ProgramRun& run = startDocked();
  ASSERT_TRUE(openMenu(run.pid()));
  chooseByKeys(-3);  // Exit, Help, About...
  std::optional<Window> about;
  ASSERT_TRUE(PollUntil(
      [&] { return (about = FindClientTitled(x(), run.pid(), "About...")).has_value(); }, Patience))
      << "no about box";
  screenshot("AboutBox");

  const QPointOnScreen at = nextSpot();
  MovePointer(x(), at.x, at.y);
  PressButton(x(), 3);
  ReleaseButton(x(), 3);
  ASSERT_TRUE(Ping(x(), *about, Patience));
  EXPECT_FALSE(FindPopupMenu(x(), run.pid())) << "a menu opened over the about box";

  TapKey(x(), XK_Return);  // its default button, OK
  ASSERT_TRUE(PollUntil([&] { return !FindClientTitled(x(), run.pid(), "About..."); }, Patience));
  const auto menu = openMenu(run.pid());
  EXPECT_TRUE(menu) << "the menu no longer opens after the about box";
  TapKey(x(), XK_Escape);
}

struct HelpCase {
  const char* name;
  bool pageInWorkingFolder;
};

class HelpPage : public TrayMenu, public ::testing::WithParamInterface<HelpCase> {};

// The desktop's handler is xdg-open: a stand-in on the program's PATH notes what it was given.
TEST_P(HelpPage, OpensTheWorkingFoldersPageElseTheCopyBesideTheProgram) {
  const std::filesystem::path bin = scratch() / "bin";
  const std::filesystem::path opened = scratch() / "opened.txt";
  std::filesystem::create_directories(bin);
  {
    std::ofstream script(bin / "xdg-open");
    script << "#!/bin/sh\nprintf '%s\\n' \"$@\" >> '" << opened.string() << "'\n";
  }
  ::chmod((bin / "xdg-open").c_str(), 0755);
  const std::filesystem::path installed =
      std::filesystem::path(DRIFTLEAF_BINARY).parent_path() / "help" / "main.html";
  ASSERT_TRUE(std::filesystem::exists(installed))
      << "the build has no help copy beside the program";
  if (GetParam().pageInWorkingFolder) {
    std::filesystem::create_directories(folders().work / "help");
    WriteBytes(folders().work / "help" / "main.html", "<html></html>");
  }

  ChildSpec launch;
  launch.argv = {DRIFTLEAF_BINARY};
  launch.env = folders().environment(session().display());
  const char* path = std::getenv("PATH");
  SetVariable(launch.env, "PATH", bin.string() + ":" + (path != nullptr ? path : "/usr/bin:/bin"));
  launch.workdir = folders().work;
  launch.output = scratch() / "help-run.log";
  Child program = Child::Spawn(launch);
  waitForIcon(program.pid());
  ASSERT_TRUE(openMenu(program.pid()));
  chooseByKeys(-2);  // Exit, Help

  const std::filesystem::path expected = GetParam().pageInWorkingFolder
                                             ? folders().work / "help" / "main.html"
                                             : std::filesystem::canonical(installed);
  std::string given;
  EXPECT_TRUE(PollUntil(
      [&] {
        given = std::filesystem::exists(opened) ? ReadBytes(opened) : "";
        return !given.empty();
      },
      Patience))
      << "the handler was not started";
  EXPECT_EQ(given, "file://" + expected.string() + "\n");
  EXPECT_TRUE(program.running());
  program.stop();
}

INSTANTIATE_TEST_SUITE_P(Help, HelpPage,
                         ::testing::Values(HelpCase{"InTheWorkingFolder", true},
                                           HelpCase{"InstalledWithTheProgram", false}),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace driftleaf::e2e
