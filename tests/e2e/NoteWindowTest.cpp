// A note under the real pointer: it opens to its whole text above other programs' windows and
// folds back when the pointer leaves the strip it had; its margin resizes it and shows the size
// cursors; a selected note shows its dotted frame.
#include <algorithm>
#include <iostream>
#include <map>
#include <set>

#include "NoteDesk.h"
#include "harness/Await.h"
#include "harness/Input.h"
#include "harness/XRequests.h"

namespace driftleaf::e2e {
namespace {

using ::testing::Contains;
using ::testing::Not;

constexpr std::uint32_t Lemon = 0x80FFFF;
constexpr std::uint32_t Mint = 0xC0FFC0;
constexpr std::uint32_t Maroon = 0x000080;

// Folded to its first line; its widest line has 24 characters.
const StoredNote& Shopping() {
  static const StoredNote note{.left = 200,
                               .top = 200,
                               .width = 100,
                               .height = 23,
                               .text = "Buy milk\nand a dozen eggs, please\ncall Ann",
                               .color = Lemon,
                               .fontName = Mono,
                               .fontColor = Maroon};
  return note;
}
// Open: three lines high (3 x 17 + 6) and as wide as its widest line (24 x 9 + 2 + 8).
constexpr Rect ShoppingOpen{200, 200, 226, 57};
constexpr Rect ShoppingFolded{200, 200, 100, 23};

// Where the pointer first comes onto the text: away from every edge of the strip.
constexpr Point OnShoppingText{200 + 3 + 20, 200 + 3 + 8};
// Where the pointer rests when it is on no note: the window manager's task bar.
constexpr Point Away{700, 790};

class HoverTest : public NoteDeskTest {
 protected:
  Window openShopping() {
    const std::vector<Window> notes = startNotes({Shopping()});
    EXPECT_EQ(notes.size(), 1u);
    const Window note = notes.empty() ? None : notes.front();
    MovePointer(x(), OnShoppingText.x, OnShoppingText.y);
    EXPECT_EQ(AwaitGeometry(x(), note, ShoppingOpen, Patience), ShoppingOpen);
    return note;
  }

  bool inBand(Window w, const char* band) const {
    return PollUntil([&] { return std::ranges::count(WmStates(x(), w), band) == 1; }, Patience);
  }

  bool stackedAbove(Window upper, Window lower) const {
    return PollUntil(
        [&] {
          const auto stack = ClientStacking(x());
          const auto up = std::ranges::find(stack, upper);
          const auto down = std::ranges::find(stack, lower);
          return up != stack.end() && down != stack.end() && up > down;
        },
        Patience);
  }
};

TEST_F(HoverTest, OpensToItsWholeTextAboveAnOrdinaryWindowAndFoldsBackBelowIt) {
  // Another program's window covers the right part of the note and most of its open area.
  const ForeignWindow ordinary(session().display(), Rect{290, 190, 300, 160}, 0x2040A0);
  ASSERT_TRUE(ordinary.waitViewable(x(), Patience));
  const Window note = openShopping();
  ASSERT_FALSE(HasFailure());

  EXPECT_TRUE(inBand(note, "_NET_WM_STATE_ABOVE")) << ::testing::PrintToString(WmStates(x(), note));
  EXPECT_THAT(WmStates(x(), note), Not(Contains("_NET_WM_STATE_BELOW")));
  EXPECT_TRUE(stackedAbove(note, ordinary.id()));
  // The note's right margin, where it lies over the other window, shows the note.
  const Point margin = OnWindow(ShoppingOpen, ShoppingOpen.width - 2, 30);
  const auto client = RootGeometry(x(), ordinary.id());
  ASSERT_TRUE(client);
  ASSERT_GE(margin.x, client->x);
  ASSERT_GE(margin.y, client->y);
  EXPECT_TRUE(PollUntil(
      [&] { return Capture(x(), ShoppingOpen).at(margin.x, margin.y) == ScreenColour(Lemon); },
      Patience))
      << "the open note does not show over the other window";

  MovePointer(x(), Away.x, Away.y);
  EXPECT_EQ(AwaitGeometry(x(), note, ShoppingFolded, Patience), ShoppingFolded);
  EXPECT_TRUE(inBand(note, "_NET_WM_STATE_BELOW")) << ::testing::PrintToString(WmStates(x(), note));
  EXPECT_TRUE(stackedAbove(ordinary.id(), note));
}

TEST_F(HoverTest, LeavingQuicklyOntoAnotherProgramsWindowFoldsTheNote) {
  const ForeignWindow ordinary(session().display(), Rect{700, 150, 300, 200}, 0x808080);
  ASSERT_TRUE(ordinary.waitViewable(x(), Patience));
  const Window note = openShopping();
  const auto client = RootGeometry(x(), ordinary.id());
  ASSERT_TRUE(client);
  // One jump from the text to the middle of the other window: no move in between.
  MovePointer(x(), client->x + client->width / 2, client->y + client->height / 2);
  EXPECT_EQ(AwaitGeometry(x(), note, ShoppingFolded, Patience), ShoppingFolded);
  EXPECT_TRUE(inBand(note, "_NET_WM_STATE_BELOW"));
}

// The open note stays open while the pointer is over the text area the strip had, plus one
// column and one row: 0 <= x <= 100 - 6 and 0 <= y <= 23 - 6 in text coordinates.
struct Boundary {
  const char* name;
  Point inside;   // text coordinates
  Point outside;  // one pixel further
  friend void PrintTo(const Boundary& b, std::ostream* out) { *out << b.name; }
};

class FoldBoundary : public HoverTest, public ::testing::WithParamInterface<Boundary> {};

TEST_P(FoldBoundary, OnePixelInsideStaysOpenAndOnePixelOutsideFolds) {
  const Window note = openShopping();
  const Boundary& edge = GetParam();

  const Point inside = OnText(ShoppingFolded, edge.inside.x, edge.inside.y);
  MovePointer(x(), inside.x, inside.y);
  ASSERT_TRUE(settled(note));
  EXPECT_EQ(geometry(note), ShoppingOpen) << "folded with the pointer still inside";

  const Point outside = OnText(ShoppingFolded, edge.outside.x, edge.outside.y);
  MovePointer(x(), outside.x, outside.y);
  EXPECT_EQ(AwaitGeometry(x(), note, ShoppingFolded, Patience), ShoppingFolded);
}

INSTANTIATE_TEST_SUITE_P(Edges, FoldBoundary,
                         ::testing::Values(Boundary{"Right", {94, 8}, {95, 8}},
                                           Boundary{"Bottom", {20, 17}, {20, 18}},
                                           Boundary{"Left", {0, 8}, {-1, 8}},
                                           Boundary{"Top", {20, 0}, {20, -1}}),
                         [](const auto& test) { return std::string(test.param.name); });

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

class MarginCursor : public NoteDeskTest {};

// Every X server tells one cursor from another; which arrows a cursor shows it can tell only by
// the name a cursor theme gave it, so the names are checked where the cursors carry them.
TEST_F(MarginCursor, ShowsTheSizeArrowsOfTheEdgeAndTheDiagonalsOnlyInTheCornerSquares) {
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
