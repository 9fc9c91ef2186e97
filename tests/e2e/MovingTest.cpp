// Notes dragged by their text with the real pointer: the pressed point stays under the pointer,
// "Snap to Grid" puts the edges on the 10-pixel grid, a drag of a selected note moves every
// selected note, and clicks select.
#include <vector>

#include "NoteDesk.h"
#include "harness/Await.h"
#include "harness/Input.h"
#include "harness/XRequests.h"

namespace driftleaf::e2e {
namespace {

constexpr std::uint32_t Lemon = 0x80FFFF;
constexpr std::uint32_t Mint = 0xC0FFC0;
constexpr std::uint32_t Sky = 0xFFE0C0;
constexpr Point Away{700, 790};  // the window manager's task bar

struct Drag {
  const char* name;
  bool snap;
  Point by;
  Rect result;
  friend void PrintTo(const Drag& d, std::ostream* out) { *out << d.name; }
};

class SingleDrag : public NoteDeskTest, public ::testing::WithParamInterface<Drag> {
 protected:
  void dragAsGiven();
};

// The drags that take the note partly off the screen, on purpose: a window manager as it comes
// (icewm) keeps a window the program moves within the screen, so these run on a desktop with
// icewm's limits off.
class SingleDragPastTheEdge : public SingleDrag {
 protected:
  static void SetUpTestSuite() { SetUpDesktop({.keepsWindowsOnScreen = false}); }
};

TEST_P(SingleDrag, PutsTheNoteWhereThePointerTookThePressedPoint) {
  dragAsGiven();
}

TEST_P(SingleDragPastTheEdge, PutsTheNoteWhereThePointerTookThePressedPoint) {
  dragAsGiven();
}

void SingleDrag::dragAsGiven() {
  const Drag& drag = GetParam();
  const StoredNote note = MonoNote(100, 100, "drag me", Lemon);
  const std::vector<Window> notes = startNotes({note}, {.snapToGrid = drag.snap});
  ASSERT_EQ(notes.size(), 1u);
  const Point press = OnText(PlaceOf(note), 20, 10);
  DragText(x(), notes[0], press, drag.by, 4, [&](Point offset) {
    if (!drag.snap) {
      // Without the grid the note follows every step, pixel for pixel.
      const Rect followed{note.left + offset.x, note.top + offset.y, note.width, note.height};
      EXPECT_EQ(AwaitGeometry(x(), notes[0], followed, Patience), followed);
    }
  });
  EXPECT_EQ(AwaitGeometry(x(), notes[0], drag.result, Patience), drag.result);
  ASSERT_TRUE(settled(notes[0]));
  EXPECT_EQ(geometry(notes[0]), drag.result) << "moved by the release";
}

// The note starts at (100, 100). With the grid, a target edge moves onto the grid line 0 to 4
// pixels nearer zero and stays put when that line is 5 to 9 pixels away; x and y each on their
// own, negative coordinates alike.
INSTANTIATE_TEST_SUITE_P(
    Grid, SingleDrag,
    ::testing::Values(Drag{"Off", false, {37, 23}, {137, 123, 120, 40}},
                      Drag{"OnSnapsXKeepsY", true, {12, 7}, {110, 100, 120, 40}},
                      Drag{"OnStaysBetweenLines", true, {-3, 6}, {100, 100, 120, 40}}),
    [](const auto& test) { return std::string(test.param.name); });
INSTANTIATE_TEST_SUITE_P(
    Grid, SingleDragPastTheEdge,
    ::testing::Values(Drag{"OffPartlyOffTheScreen", false, {-103, -113}, {-3, -13, 120, 40}},
                      Drag{"OnNegative", true, {-103, -113}, {0, -10, 120, 40}}),
    [](const auto& test) { return std::string(test.param.name); });

class Selection : public NoteDeskTest {
 protected:
  // Waits until the rings of all notes show what is expected at once, and gives what they show.
  std::vector<Ring> awaitRings(const std::vector<Window>& windows,
                               const std::vector<StoredNote>& notes,
                               const std::vector<Ring>& expected) const {
    std::vector<Ring> seen;
    PollUntil(
        [&] {
          seen.clear();
          for (std::size_t k = 0; k < windows.size(); ++k) {
            const Rect place = geometry(windows[k]);
            seen.push_back(RingOf(Capture(x(), place), place, ScreenColour(notes[k].fontColor),
                                  ScreenColour(notes[k].color)));
          }
          return seen == expected;
        },
        Patience);
    return seen;
  }
};

TEST_F(Selection, APlainClickSelectsOneNoteAndCtrlClickTogglesOne) {
  const std::vector<StoredNote> desk = {MonoNote(100, 100, "first", Lemon),
                                        MonoNote(300, 100, "second", Mint)};
  const std::vector<Window> notes = startNotes(desk);
  ASSERT_EQ(notes.size(), 2u);
  constexpr Ring On = Ring::DottedFrame;
  constexpr Ring Off = Ring::Background;
  // Ctrl is held until the program has handled the click, as a hand holds it for a few
  // milliseconds at least. (Released within microseconds of the button, the X server's events
  // can reach Qt with the key already up: the click then reads as a plain one.)
  struct Step {
    std::size_t note;
    Held held;
    std::vector<Ring> rings;
  };
  const Step steps[] = {
      {0, Held::Nothing, {On, Off}}, {1, Held::Ctrl, {On, On}},     {1, Held::Ctrl, {On, Off}},
      {1, Held::Ctrl, {On, On}},     {1, Held::Nothing, {Off, On}},
  };
  EXPECT_EQ(awaitRings(notes, desk, {Off, Off}), std::vector<Ring>({Off, Off}));
  for (std::size_t k = 0; k < std::size(steps); ++k) {
    SCOPED_TRACE("click " + std::to_string(k + 1));
    // Each click on another spot than the last: the same spot again would be a double-click.
    const Point text = OnText(PlaceOf(desk[steps[k].note]), 20 + 40 * static_cast<int>(k % 2), 10);
    PressModifier(x(), steps[k].held);
    click(notes[steps[k].note], text);
    ReleaseModifier(x(), steps[k].held);
    ASSERT_EQ(awaitRings(notes, desk, steps[k].rings), steps[k].rings);
  }
}

TEST_F(Selection, DraggingOneOfTheSelectedNotesMovesThemAllAndKeepsTheSelection) {
  const std::vector<StoredNote> desk = {MonoNote(100, 100, "first", Lemon),
                                        MonoNote(300, 100, "second", Mint),
                                        MonoNote(500, 100, "third", Sky)};
  const std::vector<Window> notes = startNotes(desk);
  ASSERT_EQ(notes.size(), 3u);
  const Point first = OnText(PlaceOf(desk[0]), 20, 10);
  const Point second = OnText(PlaceOf(desk[1]), 20, 10);
  click(notes[0], first);
  // Ctrl held until the program has taken the click, as a slow hand does.
  PressModifier(x(), Held::Ctrl);
  click(notes[1], second);
  ReleaseModifier(x(), Held::Ctrl);
  const std::vector<Ring> selected{Ring::DottedFrame, Ring::DottedFrame, Ring::Background};
  ASSERT_EQ(awaitRings(notes, desk, selected), selected);

  DragText(x(), notes[0], first, {40, 30}, 4);
  const Rect moved[] = {{140, 130, 120, 40}, {340, 130, 120, 40}, PlaceOf(desk[2])};
  for (std::size_t k = 0; k < notes.size(); ++k) {
    EXPECT_EQ(AwaitGeometry(x(), notes[k], moved[k], Patience), moved[k]) << "note " << k;
  }
  MovePointer(x(), Away.x, Away.y);
  EXPECT_EQ(awaitRings(notes, desk, selected), selected);
}

}  // namespace
}  // namespace driftleaf::e2e
