// A note under the real pointer: its margin resizes it and shows the size cursors; a selected
// note shows its dotted frame. (The hover unfold and fold-back: HoverTest.cpp.)
#include <iostream>
#include <map>
#include <set>

#include "NoteDesk.h"
#include "harness/Await.h"
#include "harness/Input.h"
#include "harness/XRequests.h"

namespace driftleaf::e2e {
namespace {

constexpr std::uint32_t Lemon = 0x80FFFF;
constexpr std::uint32_t Mint = 0xC0FFC0;
constexpr std::uint32_t Maroon = 0x000080;

// Where the pointer rests when it is on no note: the window manager's task bar.
constexpr Point Away{700, 790};

// A note whose short text fits it, so that the pointer on its text does not change its size.
const StoredNote& Resizable() {
  static const StoredNote note{
      .left = 300, .top = 300, .width = 150, .height = 60, .text = "resize me", .fontName = Mono};
  return note;
}

struct MarginDrag {
  const char* name;
  Point press;  // window coordinates, on the margin
  Point by;     // how far the pointer moves with the button down
  Rect result;
  friend void PrintTo(const MarginDrag& d, std::ostream* out) { *out << d.name; }
};

class MarginResize : public NoteDeskTest, public ::testing::WithParamInterface<MarginDrag> {};

TEST_P(MarginResize, MovesTheDraggedEdgesWithThePointer) {
  const std::vector<Window> notes = startNotes({Resizable()});
  ASSERT_EQ(notes.size(), 1u);
  const MarginDrag& drag = GetParam();
  const Point start = OnWindow(PlaceOf(Resizable()), drag.press.x, drag.press.y);
  MovePointer(x(), start.x, start.y);
  PressButton(x());
  // In steps, each handled before the next, as a hand moves.
  constexpr int Steps = 5;
  for (int step = 1; step <= Steps; ++step) {
    MovePointer(x(), start.x + drag.by.x * step / Steps, start.y + drag.by.y * step / Steps);
    ASSERT_TRUE(settled(notes[0]));
  }
  ReleaseButton(x());
  EXPECT_EQ(AwaitGeometry(x(), notes[0], drag.result, Patience), drag.result);
}

// The note is 150 x 60 at (300, 300); its text control spans window columns 3 to 146 and rows
// 3 to 56. A press within 5 pixels of a corner takes both edges that meet there.
INSTANTIATE_TEST_SUITE_P(
    Edges, MarginResize,
    ::testing::Values(MarginDrag{"Right", {148, 30}, {25, 9}, {300, 300, 175, 60}},
                      MarginDrag{"Bottom", {75, 58}, {9, 20}, {300, 300, 150, 80}},
                      MarginDrag{"Left", {1, 30}, {-25, 9}, {275, 300, 175, 60}},
                      MarginDrag{"Top", {75, 1}, {9, -20}, {300, 280, 150, 80}},
                      MarginDrag{"BottomLeftCorner", {1, 58}, {-10, 10}, {290, 300, 160, 70}},
                      MarginDrag{"RightMarginNearTheTop", {147, 4}, {10, -10}, {300, 290, 160, 70}},
                      // Pushed past the minimum width, the left edge stops with the right edge
                      // where it was.
                      MarginDrag{"LeftPastTheMinimum", {1, 30}, {200, 0}, {420, 300, 30, 60}}),
    [](const auto& test) { return std::string(test.param.name); });

// The four kinds of size arrows, and the names a cursor theme gives each.
enum class Arrows { WestEast, NorthSouth, NorthwestSoutheast, NortheastSouthwest };

std::set<std::string> NamesOf(Arrows arrows) {
  switch (arrows) {
    case Arrows::WestEast:
      return {"size_hor", "ew-resize", "h_double_arrow", "sb_h_double_arrow"};
    case Arrows::NorthSouth:
      return {"size_ver", "ns-resize", "v_double_arrow", "sb_v_double_arrow"};
    case Arrows::NorthwestSoutheast:
      return {"size_fdiag", "nwse-resize", "bottom_right_corner", "top_left_corner"};
    case Arrows::NortheastSouthwest:
      return {"size_bdiag", "nesw-resize", "bottom_left_corner", "top_right_corner"};
  }
  return {};
}

class marginCursor : public NoteDeskTest {};

// Every X server tells one cursor from another; which arrows a cursor shows it can tell only by
// the name a cursor theme gave it, so the names are checked where the cursors carry them.
TEST_F(marginCursor, ShowsTheSizeArrowsOfTheEdgeAndTheDiagonalsOnlyInTheCornerSquares) {
  const std::vector<Window> notes = startNotes({Resizable()});
  ASSERT_EQ(notes.size(), 1u);
  struct Spot {
    const char* where;
    Point at;  // window coordinates
    Arrows arrows;
  };
  const Spot spots[] = {
      {"right margin", {148, 30}, Arrows::WestEast},
      {"left margin", {1, 30}, Arrows::WestEast},
      {"top margin", {75, 1}, Arrows::NorthSouth},
      {"bottom margin", {75, 58}, Arrows::NorthSouth},
      {"top left corner square", {1, 1}, Arrows::NorthwestSoutheast},
      {"bottom right corner square", {149, 59}, Arrows::NorthwestSoutheast},
      {"top right corner square", {147, 2}, Arrows::NortheastSouthwest},
      {"bottom left corner square", {2, 57}, Arrows::NortheastSouthwest},
      {"right margin beside the text's first row", {148, 3}, Arrows::WestEast},
      {"bottom margin below the text's first column", {3, 58}, Arrows::NorthSouth},
  };
  std::map<Arrows, unsigned long> serials;
  bool named = true;
  for (const Spot& spot : spots) {
    SCOPED_TRACE(spot.where);
    const Point at = OnWindow(PlaceOf(Resizable()), spot.at.x, spot.at.y);
    MovePointer(x(), at.x, at.y);
    ASSERT_TRUE(settled(notes[0]));
    const auto shown = CurrentCursor(x());
    ASSERT_TRUE(shown) << "the X server reports no cursor";
    const auto [kind, first] = serials.emplace(spot.arrows, shown->serial);
    EXPECT_EQ(shown->serial, kind->second) << "not the cursor shown elsewhere for these arrows";
    if (shown->name.empty()) {
      named = false;
    } else {
      EXPECT_TRUE(NamesOf(spot.arrows).contains(shown->name)) << "cursor " << shown->name;
    }
  }
  std::set<unsigned long> distinct;
  for (const auto& [arrows, serial] : serials) {
    distinct.insert(serial);
  }
  EXPECT_EQ(distinct.size(), 4u) << "two kinds of arrows share one cursor";
  if (!named) {
    std::cout << "The cursors carry no names here (no cursor theme): which arrows each shows "
                 "was not checked.\n";
  }
}

class SelectionFrame : public NoteDeskTest {};

TEST_F(SelectionFrame, AClickShowsTheDottedFrameInTheTextColourAndOtherNotesShowNone) {
  const std::vector<StoredNote> desk = {
      {.left = 200,
       .top = 200,
       .width = 160,
       .height = 50,
       .text = "select me",
       .color = Lemon,
       .fontName = Mono,
       .fontColor = Maroon},
      {.left = 420,
       .top = 200,
       .width = 160,
       .height = 50,
       .text = "leave me",
       .color = Mint,
       .fontName = Mono,
       .fontColor = Maroon},
  };
  const std::vector<Window> notes = startNotes(desk);
  ASSERT_EQ(notes.size(), 2u);
  EXPECT_EQ(awaitRing(notes[0], desk[0], Ring::Background), Ring::Background);

  const Point text = OnText(PlaceOf(desk[0]), 20, 8);
  click(notes[0], text);
  MovePointer(x(), Away.x, Away.y);
  EXPECT_EQ(awaitRing(notes[0], desk[0], Ring::DottedFrame), Ring::DottedFrame);
  EXPECT_EQ(awaitRing(notes[1], desk[1], Ring::Background), Ring::Background);
}

}  // namespace
}  // namespace driftleaf::e2e
