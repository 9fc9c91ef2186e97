// Notes all over the screen of a desktop as it comes (the window manager's own default
// preferences): in the corners, along the edges, in the middle, over the task bar and partly
// past the edge. Each opens on a hover and folds back to its place, also after the window
// manager pushed it aside to fit it on the screen as it opened; a drag moves it by the pointer's
// distance from where it is seen; and the store keeps the places the notes are seen at.
#include <algorithm>
#include <csignal>
#include <string>
#include <vector>

#include "NoteDesk.h"
#include "harness/Await.h"
#include "harness/Input.h"
#include "harness/XRequests.h"

namespace driftleaf::e2e {
namespace {

constexpr std::uint32_t Lemon = 0x80FFFF;
constexpr std::uint32_t Maroon = 0x000080;
constexpr Point Away{700, 790};  // the window manager's task bar, beside every note

// Four lines: a strip of one line opens to 4 x 17 + 6 = 74 px.
constexpr const char* Tall = "four\nlines\nof\ntext";
// Its first line of 40 characters opens to 40 x 9 + 10 = 370 px.
constexpr const char* Wide = "a line of forty characters, to the edge\n2";

struct Spot {
  const char* name;
  StoredNote note;
  Point drag;  // towards the middle of the screen
};

StoredNote Strip(int left, int top, const char* text) {
  return {.left = left,
          .top = top,
          .width = 120,
          .height = 23,
          .text = text,
          .color = Lemon,
          .fontName = Mono,
          .fontColor = Maroon};
}

// The screen is 1280 x 800; icewm's task bar takes its bottom 26 rows, trayer (beside openbox)
// a corner of them.
const std::vector<Spot>& Spots() {
  static const std::vector<Spot> spots = {
      {"the top left corner", Strip(0, 0, Tall), {100, 100}},
      {"the top right corner", Strip(1160, 0, Wide), {-100, 100}},
      {"the bottom left corner", Strip(0, 751, Tall), {100, -100}},
      {"the bottom right corner", Strip(1160, 751, Wide), {-100, -100}},
      {"the right edge", Strip(1160, 400, Wide), {-100, 0}},
      {"the bottom edge", Strip(560, 751, Tall), {0, -100}},
      {"the middle", Strip(600, 400, Tall), {50, 50}},
      {"over the task bar", Strip(300, 765, Tall), {0, -100}},
      {"partly past the right edge", Strip(1230, 100, "right\nedge"), {0, 50}},
  };
  return spots;
}

bool WithinWorkArea(const Rect& r, const Rect& work) {
  return r.x >= work.x && r.y >= work.y && r.x + r.width <= work.x + work.width &&
         r.y + r.height <= work.y + work.height;
}

class WholeScreen : public NoteDeskTest {
 protected:
  // Moves the pointer onto the note's strip and waits until it has opened, then away and waits
  // until it has folded; gives where it folded.
  Rect hover(Window note, const Rect& strip) {
    const Point on = OnText(strip, 10, 2);  // above the task bar, where a note lies under it
    MovePointer(x(), on.x, on.y);
    EXPECT_TRUE(PollUntil([&] { return geometry(note).height > strip.height; }, Patience))
        << "did not open: " << geometry(note);
    MovePointer(x(), Away.x, Away.y);
    EXPECT_TRUE(PollUntil([&] { return geometry(note).height == strip.height; }, Patience))
        << "did not fold: " << geometry(note);
    EXPECT_TRUE(settled(note));
    return geometry(note);
  }
};

TEST_F(WholeScreen, NotesFoldBackWhereTheyWereMoveByThePointersDistanceAndAreStoredWhereSeen) {
  std::vector<StoredNote> desk;
  for (const Spot& spot : Spots())
    desk.push_back(spot.note);
  const std::vector<Window> notes = startNotes(desk);
  ASSERT_EQ(notes.size(), desk.size());
  const Rect work = WorkArea(x());
  std::vector<Rect> seen(desk.size());
  for (int round = 1; round <= 2; ++round) {
    for (std::size_t k = 0; k < desk.size(); ++k) {
      SCOPED_TRACE(std::string(Spots()[k].name) + ", hover " + std::to_string(round));
      const Rect place = round == 1 ? PlaceOf(desk[k]) : seen[k];
      seen[k] = hover(notes[k], place);
      // A note wholly within the free area comes back to its place, pushed aside as it opened
      // or not; one that lay over the task bar or past the edge stands as near to it as the
      // window manager lets it, and stays there.
      if (WithinWorkArea(PlaceOf(desk[k]), work) || round == 2) {
        EXPECT_EQ(seen[k], place);
      }
    }
  }
  for (std::size_t k = 0; k < desk.size(); ++k) {
    SCOPED_TRACE(std::string(Spots()[k].name) + ", drag");
    const Point by = Spots()[k].drag;
    DragText(x(), notes[k], OnText(seen[k], 10, 2), by, 4);
    MovePointer(x(), Away.x, Away.y);
    const Rect moved{seen[k].x + by.x, seen[k].y + by.y, seen[k].width, seen[k].height};
    // A target within the free area is reached pixel for pixel; one past its edge, as near as
    // the window manager lets the note stand.
    if (WithinWorkArea(moved, work)) {
      EXPECT_EQ(AwaitGeometry(x(), notes[k], moved, Patience), moved);
    } else {
      EXPECT_TRUE(PollUntil([&] { return geometry(notes[k]).height == moved.height; }, Patience));
    }
    ASSERT_TRUE(settled(notes[k]));
    seen[k] = geometry(notes[k]);
    if (!WithinWorkArea(moved, work)) {
      EXPECT_TRUE(seen[k] == moved || WithinWorkArea(seen[k], work)) << seen[k];
    }
  }
  // The store lists the notes most recently touched first: the last one dragged first.
  std::vector<StoredNote> stored;
  for (std::size_t k = desk.size(); k-- > 0;) {
    StoredNote note = desk[k];
    note.left = seen[k].x;
    note.top = seen[k].y;
    stored.push_back(note);
  }
  // The session ends a moment after the last drag, once the window manager has said where it
  // keeps each note.
  EXPECT_TRUE(AwaitPlacesSettled(session().display(), notes, milliseconds(300), Patience));
  ASSERT_TRUE(settled(notes.back()));
  ProgramRun& run = lastRun();
  run.process().signal(SIGTERM);
  const auto status = run.process().waitExit(Patience);
  ASSERT_TRUE(status) << "still running after SIGTERM";
  EXPECT_EQ(ReadStore(folders().store()), CanonicalStore({}, stored));
}

// Two monitors side by side, each 640 x 800, with a scale of its own (QT_SCREEN_SCALE_FACTORS):
// each note stands on its monitor at its scale, the monitor's corner staying where it is on the
// screen; it opens on a hover there, follows the pointer pixel for pixel, and the store keeps its
// places and sizes in the program's own units.
struct Scales {
  const char* name;
  const char* factors;
  int left, right;  // the scale of each monitor
};

class TwoMonitors : public NoteDeskTest, public ::testing::WithParamInterface<Scales> {
 protected:
  static void SetUpTestSuite() {
    SetUpDesktop({.monitors = {{"L", "640/169x800/211+0+0"}, {"R", "640/169x800/211+640+0"}}});
  }
};

TEST_P(TwoMonitors, NotesStandAtTheirMonitorsScaleAndFollowThePointer) {
  const Scales& scales = GetParam();
  // Each monitor's own units start at its corner: the right one's at x 640.
  const int rightUnits = 640 + 100 / scales.right;
  std::vector<StoredNote> desk = {Strip(100, 100, "on the left\nmonitor"),
                                  Strip(rightUnits, 100, "on the right\nmonitor")};
  const std::vector<int> scale = {scales.left, scales.right};
  const auto shown = [&](const StoredNote& note, int k) {
    const int corner = k == 0 ? 0 : 640;
    return Rect{corner + (note.left - corner) * scale[k], note.top * scale[k],
                note.width * scale[k], note.height * scale[k]};
  };
  writeStore(desk);
  ProgramRun& run = start({}, {{"QT_SCREEN_SCALE_FACTORS", scales.factors}});
  ASSERT_TRUE(run.waitForWindows(x(), desk.size(), Patience));
  std::vector<Window> notes(desk.size(), None);
  PollUntil(
      [&] {
        for (std::size_t k = 0; k < desk.size(); ++k) {
          for (const Window w : run.windows(x())) {
            if (geometry(w) == shown(desk[k], static_cast<int>(k)))
              notes[k] = w;
          }
        }
        return std::ranges::count(notes, None) == 0;
      },
      Patience);
  for (std::size_t k = 0; k < desk.size(); ++k) {
    ASSERT_NE(notes[k], None) << "no window at " << shown(desk[k], static_cast<int>(k));
  }
  for (std::size_t k = 0; k < desk.size(); ++k) {
    SCOPED_TRACE("note " + std::to_string(k));
    const Rect strip = shown(desk[k], static_cast<int>(k));
    const Point on{strip.x + 10 * scale[k], strip.y + 10 * scale[k]};
    MovePointer(x(), on.x, on.y);
    EXPECT_TRUE(PollUntil([&] { return geometry(notes[k]).height > strip.height; }, Patience))
        << "did not open: " << geometry(notes[k]);
    const Point by{40, 60};  // screen pixels
    DragText(x(), notes[k], on, by, 4);
    MovePointer(x(), Away.x, Away.y);
    const Rect moved{strip.x + by.x, strip.y + by.y, strip.width, strip.height};
    EXPECT_EQ(AwaitGeometry(x(), notes[k], moved, Patience), moved);
    ASSERT_TRUE(settled(notes[k]));
    desk[k].left += by.x / scale[k];
    desk[k].top += by.y / scale[k];
  }
  run.process().signal(SIGTERM);
  const auto status = run.process().waitExit(Patience);
  ASSERT_TRUE(status) << "still running after SIGTERM";
  EXPECT_EQ(ReadStore(folders().store()), CanonicalStore({}, {desk[1], desk[0]}));
}

// A note dragged from one monitor onto the other takes that monitor's scale, and the widget's
// window inside it goes with it: the note is drawn whole, not its old size in the corner of a
// window of the new one (or a window of the old one, cut off, inside the new).
TEST_P(TwoMonitors, ANoteDraggedOntoTheOtherMonitorIsDrawnWhole) {
  const Scales& scales = GetParam();
  // One line, which the strip holds: a note that opens and folds again is sized anew on the way.
  const StoredNote note = Strip(100, 100, "crosses over");
  const Rect strip{100 * scales.left, 100 * scales.left, note.width * scales.left,
                   note.height * scales.left};
  writeStore({note});
  ProgramRun& run = start({}, {{"QT_SCREEN_SCALE_FACTORS", scales.factors}});
  ASSERT_TRUE(run.waitForWindows(x(), 1, Patience));
  Window w = None;
  PollUntil(
      [&] {
        for (const Window candidate : run.windows(x())) {
          if (geometry(candidate) == strip)
            w = candidate;
        }
        return w != None;
      },
      Patience);
  ASSERT_NE(w, None) << "no window at " << strip;
  const Point on{strip.x + 10 * scales.left, strip.y + 10 * scales.left};
  MovePointer(x(), on.x, on.y);
  DragText(x(), w, on, Point{800 - on.x, 0}, 8);
  MovePointer(x(), Away.x, Away.y);
  ASSERT_TRUE(PollUntil([&] { return geometry(w).width == note.width * scales.right; }, Patience))
      << "not at the right monitor's scale: " << geometry(w);
  const auto widgetCoversNote = [&] {
    const Rect outer = geometry(w);
    const std::vector<Window> inside = ChildrenOf(x(), w);
    return !inside.empty() && std::ranges::all_of(inside, [&](Window child) {
      const std::optional<Rect> place = RootGeometry(x(), child);
      return place && *place == outer;
    });
  };
  EXPECT_TRUE(PollUntil(widgetCoversNote, Patience))
      << "the widget's window does not cover the note's " << geometry(w);
}

INSTANTIATE_TEST_SUITE_P(Scaled, TwoMonitors,
                         ::testing::Values(Scales{"RightTwice", "L=1;R=2", 1, 2},
                                           Scales{"LeftTwice", "L=2;R=1", 2, 1}),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace driftleaf::e2e
