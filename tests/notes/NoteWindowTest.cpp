// The note window: measuring, folding, the hover unfold, the size commands, activation, the
// margin resize with its cursors, and painting — pixel for pixel on the fake metrics.

#include <functional>
#include <string>

#include "Fixture.h"
#include "notes/NoteList.h"
#include "notes/Sizing.h"

namespace driftleaf::testing {
namespace {

constexpr std::int32_t LH = 17;  // the fake's cell height for the default font (-15)
// The expected sizes come from these two: a fitted width is the longest measured line times CW
// plus 10, at least 30, and a height is the number of lines times LH plus 6.
constexpr std::int32_t CW = fake::FakeMetrics::CharWidth;

// n() and w() are one note seen from two sides: the note SetUp adds and the platform's first
// window. It starts outside edit mode and unselected.
class NoteWindowTest : public ProgramTest {
 protected:
  void SetUp() override {
    start();
    Note& n = AddNewNote(program);
    n.Editing = false;
    program.selection.deselect(n);
    note_ = &n;
  }
  Note& n() { return *note_; }
  fake::FakeNoteWindow& w() { return platform.window(0); }
  // A note of the given size and text, folded, on the desktop band.
  void place(std::int32_t left, std::int32_t top, std::int32_t width, std::int32_t height,
             const std::string& text = "") {
    w().text().setText(text);  // a change of the text refits the note: the size comes after
    w().setLeft(left);
    w().setTop(top);
    w().setWidth(width);
    w().setHeight(height);
    n().ZOrderAfter = HWND_BOTTOM;
    RestoreZOrder(program);
  }
  std::array<std::int32_t, 4> geometry() {
    return {w().left(), w().top(), w().width(), w().height()};
  }

  Note* note_ = nullptr;
};

std::string Lines(int count, int longFrom = -1) {
  std::string text;
  for (int i = 0; i < count; ++i) {
    if (i > 0)
      text += "\r\n";
    text += i >= longFrom && longFrom >= 0 ? std::string(100, 'w') : "line";
  }
  return text;
}

// GrowToText only enlarges, so "abc" leaves 100 x 50 alone, while FitToText also shrinks. In a
// long text the width comes from the first 60 lines but the height from all of them: Lines(100,
// 60) gets the width of "line" and a height of 100 * 17 + 6 = 1706.
TEST_F(NoteWindowTest, SizingToTheTextFollowsBothLineCounts) {
  const struct {
    const char* name;
    std::string text;
    std::array<std::int32_t, 2> grown, fitted;  // width, height from 100 x 50
  } cases[] = {
      {"empty", "", {100, 50}, {30, LH + 6}},
      {"one line", "abc", {100, 50}, {3 * CW + 2 + 8, LH + 6}},
      {"a final line break adds a line", "abc\r\n", {100, 50}, {3 * CW + 2 + 8, 2 * LH + 6}},
      {"wider than the window", std::string(20, 'x'), {20 * CW + 10, 50}, {20 * CW + 10, LH + 6}},
      {"only the first 60 lines are measured",
       Lines(100, 60),
       {100, 100 * LH + 6},
       {4 * CW + 10, 100 * LH + 6}},
  };
  platform.desktopImpl.height = 2000;  // the 100-line note fits on the desktop
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    place(0, 0, 100, 50, c.text);
    GrowToText(platform.metrics(), n());
    EXPECT_EQ((std::array{w().width(), w().height()}), c.grown);
    // Placed again because growing may have changed the size that fitting starts from.
    place(0, 0, 100, 50, c.text);
    FitToText(platform.metrics(), n());
    EXPECT_EQ((std::array{w().width(), w().height()}), c.fitted);
  }
  // A text taller than the desktop: the window is held to the desktop's height.
  platform.desktopImpl.height = 800;
  place(0, 0, 100, 50, Lines(100, 60));
  FitToText(platform.metrics(), n());
  EXPECT_EQ(w().height(), 800);
}

TEST_F(NoteWindowTest, MeasuringALongTextReadsNoMoreThanItsFirst60Lines) {
  place(0, 0, 100, 50, Lines(10000));
  // Counted from here: setting the text refits the note, which may read lines as well.
  w().text().linesRead = 0;
  GrowToText(platform.metrics(), n());
  EXPECT_LE(w().text().linesRead, 61);  // the 60 lines and the test for a final empty one
}

// The folded size decides where the open note folds, not the size it has now. In text coordinates
// a note of 100 x 20 keeps x 0 to 94 and y 0 to 14, so (95, 14) folds it although the open window
// is wider than that.
TEST_F(NoteWindowTest, TheHoverUnfoldGrowsRaisesAndCapturesAndFoldsBackAtTheBoundary) {
  const struct {
    std::int32_t x, y;
    bool staysOpen;
  } moves[] = {{94, 14, true}, {0, 0, true}, {95, 14, false}, {10, 15, false}, {-1, 5, false}};
  for (const auto& m : moves) {
    SCOPED_TRACE(std::to_string(m.x) + "," + std::to_string(m.y));
    place(40, 50, 100, 20, Lines(3) + "\r\n" + std::string(30, 'x'));
    w().events().textMouseMove(5, 5);
    ASSERT_TRUE(n().Unfolded);
    EXPECT_EQ((std::array{n().SavedWidth, n().SavedHeight}), (std::array{100, 20}));
    EXPECT_EQ(geometry(), (std::array{40, 50, 30 * CW + 10, 4 * LH + 6}));
    EXPECT_TRUE(platform.desktopImpl.topmost(&w()));
    EXPECT_EQ(w().capture(), Capture::Text);
    w().events().textMouseMove(m.x, m.y);
    EXPECT_EQ(n().Unfolded, m.staysOpen);
    if (!m.staysOpen) {
      EXPECT_EQ(geometry(), (std::array{40, 50, 100, 20}));
      EXPECT_FALSE(platform.desktopImpl.topmost(&w()));
      EXPECT_EQ(w().capture(), Capture::None);
    }
    // A note that stayed open must count as folded for the next case, or the move there would not
    // unfold it and save 100 x 20 anew.
    n().Unfolded = false;
  }
}

// However the note folded back, the same spot on its text opens it again, every time.
TEST_F(NoteWindowTest, TheSameSpotOpensTheNoteAgainAfterEveryFoldBack) {
  place(40, 50, 100, 20, Lines(3));
  const auto pointerLeaves = [&] { w().events().textMouseMove(500, 500); };
  const struct {
    const char* name;
    std::function<void()> fold;
  } ways[] = {
      {"the pointer left the text", pointerLeaves},
      {"the note stopped being the active window", [&] { w().events().deactivated(); }},
      {"a click on the text, then the pointer left",
       [&] {
         w().events().textMouseDown(MouseButton::Left, 5, 5);
         w().events().textMouseUp(MouseButton::Left, 5, 5);
         pointerLeaves();
       }},
      {"a drag by the text, then the pointer left",
       [&] {
         w().events().textMouseDown(MouseButton::Left, 5, 5);
         // The window follows the press point: the move from 5 to 15 shifts it 10 to the right,
         // after which the pointer is at 5 in the text again, hence the release there.
         w().events().textMouseMove(15, 5);
         w().events().textMouseUp(MouseButton::Left, 5, 5);
         pointerLeaves();
       }},
  };
  // The second round lets the first way, too, follow another one, so that whatever a fold back
  // leaves behind meets the next opening.
  for (int round = 1; round <= 2; ++round) {
    for (const auto& way : ways) {
      SCOPED_TRACE(std::string(way.name) + ", round " + std::to_string(round));
      w().events().textMouseMove(5, 5);
      ASSERT_TRUE(n().Unfolded);
      EXPECT_EQ((std::array{w().width(), w().height()}), (std::array{100, 3 * LH + 6}));
      EXPECT_TRUE(platform.desktopImpl.topmost(&w()));
      EXPECT_EQ(w().capture(), Capture::Text);
      way.fold();
      EXPECT_FALSE(n().Unfolded);
      EXPECT_EQ((std::array{w().width(), w().height()}), (std::array{100, 20}));
      EXPECT_FALSE(platform.desktopImpl.topmost(&w()));
    }
  }
  EXPECT_EQ(w().left(), 60);  // the two drags
}

TEST_F(NoteWindowTest, AnOpenMenuKeepsTheNoteUnfolded) {
  place(0, 0, 100, 20, "text");
  w().events().textMouseMove(5, 5);
  // This flag alone holds the note open: without it the move to (500, 500) would fold it.
  n().PopupShown = true;
  w().events().textMouseMove(500, 500);
  EXPECT_TRUE(n().Unfolded);
}

// An empty text counts as one line at the least width, which this note has already, so unfolding
// changes nothing. Minimizing has a width of its own for it, 38 and not 30.
TEST_F(NoteWindowTest, AnEmptyNoteKeepsItsSizeWhenItUnfoldsAndMinimizesTo38) {
  place(0, 0, 30, LH + 6);
  w().events().textMouseMove(1, 1);
  EXPECT_EQ((std::array{w().width(), w().height()}), (std::array{30, LH + 6}));
  n().minimize();
  EXPECT_EQ((std::array{w().width(), w().height()}), (std::array{38, LH + 6}));
  EXPECT_FALSE(n().Unfolded);
  // Left set, it would keep a later deactivation from folding the note.
  EXPECT_FALSE(n().InCommand);
}

// Each state the command has to undo is set by hand first. Fixing the size takes the whole text,
// two lines with 40 characters in the longer; minimizing takes the first line alone, 10
// characters, and adds 8 to its width, not 10.
TEST_F(NoteWindowTest, MinimizeAndFixSizeSetTheFoldedSizeAndTheBand) {
  place(10, 10, 200, 200, "first line\r\n" + std::string(40, 'y'));
  n().Unfolded = true;
  n().PopupShown = true;
  n().Editing = true;
  n().ZOrderAfter = HWND_TOPMOST;
  n().fixSize();
  EXPECT_EQ((std::array{w().width(), w().height()}), (std::array{40 * CW + 10, 2 * LH + 6}));
  EXPECT_EQ(n().ZOrderAfter, HWND_BOTTOM);
  EXPECT_FALSE(n().Editing || n().Unfolded || n().PopupShown);
  EXPECT_EQ(platform.focused, std::make_pair<const NoteWindow*>(&w(), false));
  EXPECT_EQ(w().text().cursor, CursorShape::Arrow);
  // This flag separates the two outcomes: without it the command sends the note to the bottom
  // band, with it the note remains topmost.
  n().OnTopChecked = true;
  n().ZOrderAfter = HWND_TOPMOST;
  n().minimize();
  EXPECT_EQ((std::array{w().width(), w().height()}), (std::array{10 * CW + 8, LH + 6}));
  EXPECT_EQ(n().ZOrderAfter, HWND_TOPMOST);  // always on top stays on top
  EXPECT_TRUE(platform.desktopImpl.topmost(&w()));
}

// While a command runs, the loss of activation clears PopupShown but leaves the note open; the
// same event folds it once InCommand is down.
TEST_F(NoteWindowTest, DeactivationFoldsAnUnfoldedNoteUnlessACommandRuns) {
  place(0, 0, 100, 20, std::string(50, 'x'));
  w().events().textMouseMove(1, 1);
  n().InCommand = true;
  n().PopupShown = true;
  w().events().deactivated();
  EXPECT_TRUE(n().Unfolded);
  EXPECT_FALSE(n().PopupShown);
  n().InCommand = false;
  w().events().deactivated();
  EXPECT_FALSE(n().Unfolded);
  EXPECT_EQ(w().width(), 100);
  EXPECT_FALSE(platform.desktopImpl.topmost(&w()));
}

// A stopped tick timer marks the program's exit. The fold then gives back the size but leaves the
// stacking order alone.
TEST_F(NoteWindowTest, WhileExitingADeactivationFoldsWithoutRestacking) {
  place(0, 0, 100, 20, std::string(50, 'x'));
  w().events().textMouseMove(1, 1);
  controller.tickTimer().stop();
  // Taken after the unfold, which raises the note and so restacks by itself.
  const int batches = platform.desktopImpl.batches();
  w().events().deactivated();
  EXPECT_EQ(w().width(), 100);
  EXPECT_EQ(platform.desktopImpl.batches(), batches);
}

// Leaving edit mode writes the text to the store and, as the text was not changed, returns to the
// saved 60 x 25 instead of fitting the text. The selection goes back to the start.
TEST_F(NoteWindowTest, DeactivationWhileEditingLeavesEditModeAndSaves) {
  place(0, 0, 100, 20, "text");
  n().Editing = true;
  n().SavedWidth = 60;
  n().SavedHeight = 25;
  w().events().deactivated();
  EXPECT_FALSE(n().Editing);
  EXPECT_EQ((std::array{w().width(), w().height()}), (std::array{60, 25}));  // text unchanged
  EXPECT_EQ(storeFile("0.dat"), "text");
  EXPECT_EQ((std::array{w().text().selStart, w().text().selEnd}), (std::array{0, 0}));
}

TEST_F(NoteWindowTest, ActivationBringsTheNoteToTheFrontAndTheFocusToTheSink) {
  Note& other = AddNewNote(program);
  // A new note goes to the front of the list. Without that the check below would pass even if
  // activation moved nothing.
  ASSERT_EQ(program.NoteList.front(), &other);
  w().events().activated();
  EXPECT_EQ(program.NoteList.front(), &n());
  EXPECT_EQ(platform.focused, std::make_pair<const NoteWindow*>(&w(), false));
}

// A drag on the margin: press, one move, release; window coordinates.
struct Drag {
  const char* name;
  std::int32_t pressX, pressY, moveX, moveY;
  std::array<std::int32_t, 4> geometry;  // left, top, width, height after the move
};

// The pointer's distance from the press is added to or taken from the edges that were pressed. On
// the left and top the position moves with the size, so the opposite edge stays: from 1 to -9
// gives left 90 and width 110, right edge still 200. The least size is 30 x 15: pulling the left
// edge by 78 would leave 22, so it stops at 170.
TEST_F(NoteWindowTest, TheMarginResizesByItsArithmetic) {
  const Drag drags[] = {
      {"right edge", 98, 20, 110, 20, {100, 100, 112, 50}},
      {"bottom edge", 50, 48, 50, 40, {100, 100, 100, 42}},
      {"left edge", 1, 20, -9, 20, {90, 100, 110, 50}},
      {"top edge", 50, 2, 50, 12, {100, 110, 100, 40}},
      {"bottom-right corner", 97, 46, 107, 56, {100, 100, 110, 60}},
      {"top margin 2 px from the right edge", 97, 1, 107, -4, {100, 95, 110, 55}},
      {"left edge past the minimum", 2, 20, 80, 20, {170, 100, 30, 50}},
      {"top edge past the minimum, the width waits", 2, 2, 10, 45, {108, 135, 92, 15}},
      {"right edge below the minimum", 98, 20, 0, 20, {100, 100, 30, 50}},
  };
  for (const Drag& d : drags) {
    SCOPED_TRACE(d.name);
    place(100, 100, 100, 50);
    w().events().marginMouseDown(MouseButton::Left, d.pressX, d.pressY);
    EXPECT_TRUE(n().sizing());
    EXPECT_EQ(w().capture(), Capture::Window);
    EXPECT_TRUE(platform.desktopImpl.topmost(&w()));
    w().events().marginMouseMove(d.moveX, d.moveY);
    EXPECT_EQ(geometry(), d.geometry);
    w().events().marginMouseUp(MouseButton::Left, d.moveX, d.moveY);
    EXPECT_FALSE(n().sizing());
    EXPECT_EQ(w().capture(), Capture::None);
    EXPECT_FALSE(platform.desktopImpl.topmost(&w()));
  }
}

// The drag asks for 35 - 10 = 25, five short of the minimum, so the left edge moves by 5 instead
// of 10.
TEST_F(NoteWindowTest, ALeftEdgeDragOf10PixelsOnA35PixelNoteStopsAtTheMinimum) {
  place(100, 100, 35, 50);
  w().events().marginMouseDown(MouseButton::Left, 1, 20);
  w().events().marginMouseMove(11, 20);
  EXPECT_EQ(geometry(), (std::array{105, 100, 30, 50}));  // the right edge stays at 135
}

// On a window of 100 x 50 the edge zones are three pixels deep: x up to 2 or from 97, y up to 2 or
// from 47. Where two zones meet, a diagonal cursor replaces the straight one. No button is down,
// so nothing is resized.
TEST_F(NoteWindowTest, TheMarginCursorsFollowTheTable) {
  const struct {
    std::int32_t x, y;
    CursorShape shape;
  } cases[] = {
      {50, 25, CursorShape::Default},
      {97, 25, CursorShape::SizeWE},
      {1, 25, CursorShape::SizeWE},
      {50, 47, CursorShape::SizeNS},
      {50, 0, CursorShape::SizeNS},
      {98, 48, CursorShape::SizeNWSE},
      {2, 2, CursorShape::SizeNWSE},
      {0, 49, CursorShape::SizeNESW},
      {99, 0, CursorShape::SizeNESW},
      {96, 2, CursorShape::SizeNS},  // within 5 px of the corner, but outside its 3 x 3 square
  };
  place(0, 0, 100, 50);
  for (const auto& c : cases) {
    w().events().marginMouseMove(c.x, c.y);
    EXPECT_EQ(w().cursor, c.shape) << c.x << "," << c.y;
  }
}

// A rectangle's last two values are its line colour and the note's background. An unselected note
// gets a rectangle as well, in the background colour and one pixel further right and down.
TEST_F(NoteWindowTest, ASelectedNoteShowsADottedFrameInItsTextColour) {
  place(0, 0, 100, 50);
  w().setColour(0x00FFFF);
  FontSpec font = w().text().font();
  const struct {
    bool selected;
    Colour text;
    fake::FakeCanvas::Rectangle frame;
  } cases[] = {
      {true, 0x0000FF, {1, 1, 99, 49, 0x0000FF, 0x00FFFF}},
      {false, 0x0000FF, {1, 1, 100, 50, 0x00FFFF, 0x00FFFF}},
      {true, 0x00FFFF, {1, 1, 99, 49, 0x00FFFF, 0x00FFFF}},  // text colour = background: no frame
  };
  for (const auto& c : cases) {
    if (c.selected)
      program.selection.select(n());
    else
      program.selection.deselect(n());
    font.colour = c.text;
    w().text().setFont(font);
    // A new canvas for each paint, as the check wants exactly one rectangle.
    fake::FakeCanvas canvas;
    w().events().paint(canvas);
    EXPECT_EQ(canvas.rectangles, std::vector{c.frame});
  }
}

}  // namespace
}  // namespace driftleaf::testing
