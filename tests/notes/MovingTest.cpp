// Moving notes by their text, the selection rule and snapping to the grid.

#include "Fixture.h"
#include "alarms/Ringing.h"
#include "notes/NoteList.h"

namespace driftleaf::testing {
namespace {

class MovingTest : public ProgramTest {
 protected:
  void SetUp() override { start(); }
  // A folded, unselected note on the desktop band.
  Note& noteAt(std::int32_t left, std::int32_t top) {
    Note& n = AddNewNote(program);
    n.Editing = false;
    program.selection.deselect(n);
    n.window().setLeft(left);
    n.window().setTop(top);
    n.ZOrderAfter = HWND_BOTTOM;
    return n;
  }
  // Press at (10, 5) on the text, move so that the target edge is (tx, ty), release.
  void drag(Note& n, std::int32_t tx, std::int32_t ty) {
    NoteWindowEvents& events = window(n).events();
    events.textMouseDown(MouseButton::Left, 10, 5);
    events.textMouseMove(10 + tx - n.window().left(), 5 + ty - n.window().top());
    events.textMouseUp(MouseButton::Left, 0, 0);
  }
  fake::FakeNoteWindow& window(Note& n) { return dynamic_cast<fake::FakeNoteWindow&>(n.window()); }
  Point at(const Note& n) { return {n.window().left(), n.window().top()}; }
};

TEST_F(MovingTest, SnappingFollowsTheGridRule) {
  const struct {
    Point from, target, result;
  } cases[] = {
      {{100, 100}, {101, 100}, {100, 100}},         {{100, 100}, {105, 100}, {100, 100}},
      {{100, 100}, {109, 100}, {100, 100}},         {{100, 100}, {110, 100}, {110, 100}},
      {{100, 100}, {114, 100}, {110, 100}},         {{100, 100}, {115, 100}, {100, 100}},
      {{100, 100}, {97, 100}, {100, 100}},          {{100, 100}, {94, 100}, {90, 100}},
      {{103, 100}, {104, 100}, {100, 100}},         {{5, 100}, {-3, 100}, {0, 100}},
      {{5, 100}, {-13, 100}, {-10, 100}},           {{5, 100}, {-7, 100}, {5, 100}},
      {{100, 100}, {112, 107}, {110, 100}},  // x and y decided separately
      {{100, 100}, {-2000, -2003}, {-2000, -2000}},
  };
  program.SnapToGrid = true;
  for (const auto& c : cases) {
    Note& n = noteAt(c.from.x, c.from.y);
    drag(n, c.target.x, c.target.y);
    EXPECT_EQ(at(n), c.result) << c.from.x << " to " << c.target.x << "," << c.target.y;
  }
}

TEST_F(MovingTest, WithoutSnappingTheNoteFollowsThePointerPixelByPixel) {
  Note& n = noteAt(100, 100);
  NoteWindowEvents& events = window(n).events();
  events.textMouseDown(MouseButton::Left, 10, 5);
  EXPECT_TRUE(n.dragging());
  EXPECT_EQ(window(n).capture(), Capture::Text);
  EXPECT_EQ(platform.focused, std::make_pair<const NoteWindow*>(&n.window(), false));
  for (int step = 1; step <= 5; ++step) {
    events.textMouseMove(10 + 1,
                         5 - 3);  // the pointer moved on; the text control moved with the note
    EXPECT_EQ(at(n), (Point{100 + step, 100 - 3 * step}));
  }
  events.textMouseMove(10, 5);  // the anchor itself moves nothing
  EXPECT_EQ(at(n), (Point{105, 85}));
  events.textMouseUp(MouseButton::Left, 10, 5);
  EXPECT_FALSE(n.dragging());
  EXPECT_EQ(window(n).capture(), Capture::None);
  EXPECT_TRUE(n.selected());  // a drag ends with the selection rule
  EXPECT_EQ(program.selection.count(), 1);
}

TEST_F(MovingTest, DraggingASelectedNoteMovesTheWholeSelection) {
  Note& a = noteAt(100, 100);
  Note& b = noteAt(300, 203);
  Note& c = noteAt(500, 500);
  program.selection.select(a);
  program.selection.select(b);
  drag(a, 117, 120);
  EXPECT_EQ(at(a), (Point{117, 120}));
  EXPECT_EQ(at(b), (Point{317, 223}));
  EXPECT_EQ(at(c), (Point{500, 500}));
  EXPECT_TRUE(a.selected() && b.selected());  // the release after a group move keeps the selection
  EXPECT_EQ(program.selection.count(), 2);
  EXPECT_FALSE(a.SkipSelect);

  program.SnapToGrid = true;  // each snapped by its own position
  drag(a, 131, 120);
  EXPECT_EQ(at(a), (Point{130, 120}));
  EXPECT_EQ(at(b), (Point{330, 220}));

  drag(c, 510, 500);  // an unselected note moves alone and becomes the only selected one
  EXPECT_EQ(at(b), (Point{330, 220}));
  EXPECT_TRUE(c.selected());
  EXPECT_FALSE(a.selected() || b.selected());
  EXPECT_EQ(program.selection.count(), 1);
}

TEST_F(MovingTest, ClicksSelectAndCtrlClicksToggle) {
  Note& a = noteAt(0, 0);
  Note& b = noteAt(100, 0);
  const auto click = [&](Note& n, bool ctrl) {
    platform.desktopImpl.ctrl = ctrl;
    window(n).events().textMouseDown(MouseButton::Left, 3, 3);
    window(n).events().textMouseUp(MouseButton::Left, 3, 3);
  };
  click(a, false);
  click(b, true);
  EXPECT_TRUE(a.selected() && b.selected());
  EXPECT_EQ(program.selection.count(), 2);
  const int repaints = window(a).repaints();
  click(a, true);
  EXPECT_FALSE(a.selected());
  EXPECT_EQ(program.selection.count(), 1);
  EXPECT_EQ(window(a).repaints(), repaints + 1);
  click(a, true);
  EXPECT_EQ(program.selection.count(), 2);
  click(b, false);
  EXPECT_FALSE(a.selected());
  EXPECT_TRUE(b.selected());
  EXPECT_EQ(program.selection.count(), 1);
}

TEST_F(MovingTest, AClickInEditModeChangesNeitherPlaceNorSelection) {
  Note& n = noteAt(40, 40);
  n.Editing = true;
  window(n).events().textMouseDown(MouseButton::Left, 3, 3);
  window(n).events().textMouseMove(50, 50);
  window(n).events().textMouseUp(MouseButton::Left, 50, 50);
  EXPECT_EQ(at(n), (Point{40, 40}));
  EXPECT_FALSE(n.selected());
  EXPECT_FALSE(n.dragging());
}

TEST_F(MovingTest, APressComesToTheFrontSilencesARingingNoteAndReturnsTheCaptureToAnOpenNote) {
  Note& a = noteAt(0, 0);
  Note& b = noteAt(100, 0);
  ASSERT_EQ(program.NoteList.front(), &b);
  StartRinging(a, platform.systemImpl, platform.desktopImpl);
  a.Unfolded = true;
  platform.desktopImpl.cursor = {3 + NoteWindow::TextInset, 3 + NoteWindow::TextInset};
  window(a).events().textMouseDown(MouseButton::Right, 3, 3);  // its menu opens and closes
  EXPECT_EQ(program.NoteList.front(), &a);
  EXPECT_FALSE(a.Ringing);
  EXPECT_FALSE(a.dragging());  // other buttons do not drag
  window(a).events().textMouseDown(MouseButton::Left, 3, 3);
  window(a).events().textMouseUp(MouseButton::Left, 3, 3);
  EXPECT_EQ(window(a).capture(), Capture::Text);  // the fold-back test goes on
}

}  // namespace
}  // namespace driftleaf::testing
