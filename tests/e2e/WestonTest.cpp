// A Wayland desktop that places every X11 window itself and moves none on a program's request
// (weston, through XWayland): the notes still open on hover, take a drag and open their menu,
// a notice says once that they cannot be moved, and the store keeps every place as it was.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <X11/keysym.h>

#include <csignal>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "harness/Input.h"
#include "harness/Program.h"
#include "harness/Store.h"
#include "harness/TempFolder.h"
#include "harness/WestonSession.h"
#include "harness/XConnection.h"
#include "harness/XRequests.h"
#include "harness/XWindows.h"

namespace driftleaf::e2e {
namespace {

constexpr milliseconds Patience(15000);
// Where the pointer stands outside weston's window: weston takes the pointer's position from
// where it enters its window, and follows its moves from there.
constexpr int OutsideX = WestonSession::Width + 100;
constexpr int OutsideY = WestonSession::Height + 50;

constexpr const char* Notice = "This desktop places Driftleaf's notes itself";

std::string readText(const std::filesystem::path& file) {
  std::ifstream in(file);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

int occurrences(const std::string& text, const std::string& part) {
  int count = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
    ++count;
  return count;
}

// The program's windows of `width` × `height` on the screen (weston keeps no client list): the
// top-level windows and those in the window manager's frames.
std::vector<Window> windowsSized(const XConnection& x, pid_t pid, int width, int height) {
  std::vector<Window> found;
  for (const Window top : ChildrenOf(x, x.root())) {
    std::vector<Window> candidates = ChildrenOf(x, top);
    candidates.push_back(top);
    for (const Window w : candidates) {
      const std::optional<Rect> place = RootGeometry(x, w);
      if (place && place->width == width && place->height == height && Viewable(x, w) &&
          WindowPid(x, w) == pid)
        found.push_back(w);
    }
  }
  return found;
}

// The program's menu: a viewable override-redirect window of its own at the top level.
bool menuShown(const XConnection& x, pid_t pid) {
  for (const Window w : ChildrenOf(x, x.root())) {
    XWindowAttributes attributes{};
    if (XGetWindowAttributes(x.get(), w, &attributes) != 0 && attributes.override_redirect &&
        attributes.map_state == IsViewable && WindowPid(x, w) == pid && attributes.width > 50)
      return true;
  }
  return false;
}

class Weston : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!WestonSession::available())
      GTEST_SKIP() << "weston or Xwayland is not installed (scripts/setup.sh installs both)";
    desktop_.emplace(folder_.path() / "desktop");
    outer_.emplace(desktop_->outerDisplay());
    xwayland_.emplace(desktop_->xwaylandDisplay());
  }
  void TearDown() override {
    if (HasFailure() && desktop_) {
      const auto shot = std::filesystem::path(DRIFTLEAF_E2E_FAILURES) / "Weston.png";
      if (desktop_->saveScreenshot(shot))
        std::cout << "Screenshot of the failed test: " << shot.string() << "\n";
      std::cout << "Output of driftleaf:\n" << readText(log()) << "\n";
    }
    run_.reset();
  }

  std::filesystem::path log() const { return folder_.path() / "driftleaf.log"; }

  // The program as a user starts it on this desktop: with the Wayland platform chosen, which
  // it cannot use for notes.
  ProgramRun& start(const ProgramFolders& folders) {
    run_.emplace(std::vector<std::string>{DRIFTLEAF_BINARY}, folders, desktop_->xwaylandDisplay(),
                 log(),
                 std::vector<std::pair<std::string, std::string>>{
                     {"QT_QPA_PLATFORM", "wayland"},
                     {"WAYLAND_DISPLAY",
                      (desktop_->runtimeFolder() / desktop_->waylandDisplay()).string()}});
    return *run_;
  }

  // Weston's pointer, moved as a hand moves it: it enters weston's window from outside, so that
  // weston knows where it is.
  void pointTo(int x, int y) const {
    MovePointer(*outer_, OutsideX, OutsideY);
    outer_->sync();
    MovePointer(*outer_, x, y);
    outer_->sync();
  }

  TempFolder folder_{"driftleaf-e2e-weston"};
  std::optional<WestonSession> desktop_;
  std::optional<XConnection> outer_;
  std::optional<XConnection> xwayland_;
  std::optional<ProgramRun> run_;
};

TEST_F(Weston, NotesOpenOnHoverTakeADragAndOpenTheirMenuWhileTheirPlacesAreKept) {
  const std::vector<StoredNote> notes = {
      {.left = 200, .top = 150, .width = 160, .height = 20, .text = "first\nsecond\nthird"},
      {.left = 500, .top = 300, .width = 160, .height = 20, .text = "other\nmore"}};
  const ProgramFolders folders(folder_.path() / "run");
  WriteStore(folders.store(), {}, notes);
  ProgramRun& run = start(folders);
  const XConnection& x = *xwayland_;

  std::vector<Window> shown;
  ASSERT_TRUE(PollUntil(
      [&] { return (shown = windowsSized(x, run.pid(), 160, 20)).size() == notes.size(); },
      Patience))
      << "the notes did not show; the program " << (run.process().running() ? "runs" : "ended");
  const auto placeOf = [&](const StoredNote& note) {
    return Rect{note.left, note.top, note.width, note.height};
  };
  const auto noteAt = [&](const StoredNote& note) -> Window {
    for (const Window w : shown)
      if (RootGeometry(x, w) == placeOf(note))
        return w;
    return 0;
  };
  // Weston puts each note where it was asked to stand, and tells the X server so once it has
  // taken the note in: the pointer's events on the note then reach it.
  Window second = 0;
  EXPECT_TRUE(PollUntil([&] { return noteAt(notes[0]) != 0 && noteAt(notes[1]) != 0; }, Patience))
      << "the notes do not stand at their places: " << *RootGeometry(x, shown[0]) << ", "
      << *RootGeometry(x, shown[1]);
  second = noteAt(notes[1]);
  ASSERT_NE(second, 0u);
  EXPECT_TRUE(PollUntil([&] { return occurrences(readText(log()), Notice) == 1; }, Patience))
      << "no notice that the notes cannot be moved here";

  // Hover: the note opens to its two lines, and folds back once the pointer leaves.
  pointTo(540, 310);
  EXPECT_TRUE(PollUntil([&] { return RootGeometry(x, second)->height > 30; }, Patience))
      << "the note did not open on hover: " << *RootGeometry(x, second);

  // A drag: the note stays where the desktop keeps it.
  PressButton(*outer_);
  for (int step = 1; step <= 8; ++step) {
    MovePointer(*outer_, 540 + 10 * step, 310 + 8 * step);
    outer_->sync();
  }
  ReleaseButton(*outer_);
  MovePointer(*outer_, 900, 600);  // off every note: the note folds
  EXPECT_TRUE(PollUntil([&] { return RootGeometry(x, second) == placeOf(notes[1]); }, Patience))
      << "the note did not fold back at its place: " << *RootGeometry(x, second);

  // The note menu opens on a right click, and Escape closes it.
  pointTo(540, 310);
  EXPECT_TRUE(PollUntil([&] { return RootGeometry(x, second)->height > 30; }, Patience));
  PressButton(*outer_, Button3);
  ReleaseButton(*outer_, Button3);
  EXPECT_TRUE(PollUntil([&] { return menuShown(x, run.pid()); }, Patience)) << "no note menu";
  TapKey(*outer_, XK_Escape);
  EXPECT_TRUE(PollUntil([&] { return !menuShown(x, run.pid()); }, Patience));
  MovePointer(*outer_, 900, 600);
  EXPECT_TRUE(PollUntil([&] { return RootGeometry(x, second) == placeOf(notes[1]); }, Patience));

  // The end of the session writes the store: every place as it was, the note used last first.
  run.process().signal(SIGTERM);
  const auto status = run.process().waitExit(Patience);
  ASSERT_TRUE(status.has_value());
  EXPECT_TRUE(status->cleanExit()) << status->describe();
  EXPECT_EQ(ReadStore(folders.store()), CanonicalStore({}, {notes[1], notes[0]}));
  EXPECT_EQ(occurrences(readText(log()), Notice), 1);
}

}  // namespace
}  // namespace driftleaf::e2e
