// A note under the real pointer: it opens to its whole text above other programs' windows and
// folds back when the pointer leaves the strip it had, on every hover, whatever the pointer did
// in between: gone to the bare desktop, to another program's window, to another note or to the
// tray; a drag, edit mode or a menu before it.
#include <X11/keysym.h>

#include <algorithm>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "NoteDesk.h"
#include "TrayInput.h"
#include "harness/Await.h"
#include "harness/Input.h"
#include "harness/RootActivity.h"
#include "harness/XRequests.h"

namespace driftleaf::e2e {
namespace {

using ::testing::Contains;
using ::testing::Each;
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

// A second note, for the pointer to go to: two lines, narrower than its strip.
const StoredNote& Rent() {
  static const StoredNote note{.left = 500,
                               .top = 420,
                               .width = 100,
                               .height = 23,
                               .text = "Pay rent\non Friday",
                               .color = Mint,
                               .fontName = Mono,
                               .fontColor = Maroon};
  return note;
}
constexpr Rect RentOpen{500, 420, 100, 40};
constexpr Rect RentFolded{500, 420, 100, 23};
constexpr Point OnRentText{500 + 3 + 20, 420 + 3 + 8};

// A spot of the root window that no window covers.
constexpr Point OnBareDesktop{1000, 560};

class HoverTest : public NoteDeskTest {
 protected:
  // Waits until the note is open to its whole text in the topmost band, or folded to its strip
  // in the desktop band.
  void expectOpen(Window note, const Rect& open) const {
    EXPECT_EQ(AwaitGeometry(x(), note, open, Patience), open);
    EXPECT_TRUE(inBand(note, "_NET_WM_STATE_ABOVE"))
        << ::testing::PrintToString(WmStates(x(), note));
  }
  void expectFolded(Window note, const Rect& folded) const {
    EXPECT_EQ(AwaitGeometry(x(), note, folded, Patience), folded);
    EXPECT_TRUE(inBand(note, "_NET_WM_STATE_BELOW"))
        << ::testing::PrintToString(WmStates(x(), note));
  }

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

// A note of several lines shows them at rest just as it does once a hover has come and gone:
// the same pixels, its first line from the top, before anything has touched it (the first thing
// a user sees) and after. Notes of one and of two lines' strips, in two fonts.
TEST_F(HoverTest, AtRestANoteShowsItsTextAsItDoesAfterAHover) {
  const auto note = [](int left, int height, const char* font, int fontHeight) {
    return StoredNote{.left = left,
                      .top = 300,
                      .width = 150,
                      .height = height,
                      .text = "first line\nsecond line\nthird line",
                      .color = Lemon,
                      .fontName = font,
                      .fontHeight = fontHeight,
                      .fontColor = Maroon};
  };
  const std::vector<StoredNote> desk = {note(100, 23, Mono, -15), note(300, 40, Mono, -15),
                                        note(500, 23, "Liberation Serif", -18),
                                        note(700, 48, "Liberation Serif", -18)};
  const std::vector<Window> notes = startNotes(desk);
  ASSERT_EQ(notes.size(), desk.size());
  for (std::size_t k = 0; k < desk.size(); ++k) {
    SCOPED_TRACE("note " + std::to_string(k));
    const Rect place = PlaceOf(desk[k]);
    // Painted once the text shows and nothing changes any more.
    std::optional<Capture> atRest;
    ASSERT_TRUE(PollUntil(
        [&] {
          Capture now(x(), place);
          const bool same = atRest && now.differences(*atRest) == 0;
          const bool painted = now.count(ScreenColour(Maroon)) > 0;
          atRest.emplace(std::move(now));
          return painted && same;
        },
        Patience));
    const Point on = OnText(place, 20, 8);
    MovePointer(x(), on.x, on.y);
    ASSERT_TRUE(PollUntil([&] { return geometry(notes[k]).height > place.height; }, Patience));
    MovePointer(x(), Away.x, Away.y);
    expectFolded(notes[k], place);
    int differences = 0;
    EXPECT_TRUE(PollUntil(
        [&] {
          differences = Capture(x(), place).differences(*atRest);
          return differences == 0;
        },
        Patience))
        << differences << " of " << place.width * place.height << " pixels differ";
  }
}

// The first hover comes right after the start, before anything else has moved or resized the
// note: the note opens and folds where it stands, and its frame is never put anywhere else, even
// for a moment.
TEST_F(HoverTest, HoveredAtOnceAfterTheStartItOpensAndFoldsInPlace) {
  const std::vector<Window> notes = startNotes({Shopping()});
  ASSERT_EQ(notes.size(), 1u);
  const std::optional<Window> frame = TopLevelOf(x(), notes[0]);
  ASSERT_TRUE(frame);
  RootActivity desktop(session().display());
  for (int round = 1; round <= 2; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    MovePointer(x(), OnShoppingText.x, OnShoppingText.y);
    expectOpen(notes[0], ShoppingOpen);
    MovePointer(x(), Away.x, Away.y);
    expectFolded(notes[0], ShoppingFolded);
  }
  const Rect place = FrameGeometry(x(), notes[0]).value_or(Rect{});
  EXPECT_THAT(desktop.placesOf(*frame), Each(std::pair(place.x, place.y)));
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

// The ways a hand brings the pointer back onto the spot of the text it first came to.
enum class Return {
  Jump,   // one move, straight onto the spot
  Glide,  // a run of small moves ending on the spot, sent faster than the program handles them
  Click,  // onto the spot and a click there
};

std::ostream& operator<<(std::ostream& out, Return how) {
  switch (how) {
    case Return::Jump:
      return out << "a jump";
    case Return::Glide:
      return out << "a glide";
    case Return::Click:
      return out << "a click";
  }
  return out;
}

void BringPointer(const XConnection& x, Return how, Point from, Point to) {
  if (how == Return::Glide) {
    constexpr int Steps = 12;
    for (int step = 1; step < Steps; ++step) {
      MovePointer(x, from.x + (to.x - from.x) * step / Steps,
                  from.y + (to.y - from.y) * step / Steps);
    }
  }
  if (how == Return::Click) {
    Click(x, to.x, to.y);
  } else {
    MovePointer(x, to.x, to.y);
  }
}

// Where the pointer goes between two hovers.
enum class Elsewhere { BareDesktop, AnotherProgramsWindow, AnotherNote, TrayIcon };

class HoverAgain : public HoverTest, public ::testing::WithParamInterface<Elsewhere> {};

// The same note hovered again and again, each time at the very pixel the pointer left it from
// the time before; in between, the pointer rests elsewhere until the note has folded. With
// another note as the elsewhere, the two notes are hovered in turn: each opens while the other
// folds.
TEST_P(HoverAgain, TheNoteOpensOnEveryHoverAfterThePointerWasElsewhere) {
  const Elsewhere elsewhere = GetParam();
  const ForeignWindow ordinary(session().display(), Rect{700, 150, 300, 200}, 0x808080);
  ASSERT_TRUE(ordinary.waitViewable(x(), Patience));
  const bool twoNotes = elsewhere == Elsewhere::AnotherNote;
  const std::vector<Window> notes =
      twoNotes ? startNotes({Shopping(), Rent()}) : startNotes({Shopping()});
  ASSERT_EQ(notes.size(), twoNotes ? 2u : 1u);
  const Window note = notes[0];

  Point away = OnBareDesktop;
  if (elsewhere == Elsewhere::AnotherProgramsWindow) {
    const auto client = RootGeometry(x(), ordinary.id());
    ASSERT_TRUE(client);
    away = {client->x + client->width / 2, client->y + client->height / 2};
  } else if (elsewhere == Elsewhere::AnotherNote) {
    away = OnRentText;
  } else if (elsewhere == Elsewhere::TrayIcon) {
    const auto pid = WindowPid(x(), note);
    ASSERT_TRUE(pid);
    std::optional<Rect> icon;
    ASSERT_TRUE(PollUntil(
        [&] {
          const auto found = FindTrayIcon(x(), static_cast<pid_t>(*pid));
          return found && Viewable(x(), *found) && (icon = RootGeometry(x(), *found));
        },
        Patience))
        << "no tray icon";
    away = {icon->x + icon->width / 2, icon->y + icon->height / 2};
  }

  MovePointer(x(), OnShoppingText.x, OnShoppingText.y);
  expectOpen(note, ShoppingOpen);
  for (const Return how : {Return::Jump, Return::Glide, Return::Click, Return::Jump}) {
    SCOPED_TRACE(::testing::PrintToString(how));
    MovePointer(x(), away.x, away.y);
    expectFolded(note, ShoppingFolded);
    if (twoNotes)
      expectOpen(notes[1], RentOpen);
    BringPointer(x(), how, away, OnShoppingText);
    expectOpen(note, ShoppingOpen);
    if (twoNotes)
      expectFolded(notes[1], RentFolded);
    ASSERT_FALSE(HasFailure());
  }
}

INSTANTIATE_TEST_SUITE_P(Elsewhere, HoverAgain,
                         ::testing::Values(Elsewhere::BareDesktop, Elsewhere::AnotherProgramsWindow,
                                           Elsewhere::AnotherNote, Elsewhere::TrayIcon),
                         [](const auto& test) {
                           switch (test.param) {
                             case Elsewhere::BareDesktop:
                               return std::string("BareDesktop");
                             case Elsewhere::AnotherProgramsWindow:
                               return std::string("AnotherProgramsWindow");
                             case Elsewhere::AnotherNote:
                               return std::string("AnotherNote");
                             case Elsewhere::TrayIcon:
                               return std::string("TrayIcon");
                           }
                           return std::string();
                         });

// Dragged by its text while open, the note stays open where it was dropped, folds when the
// pointer leaves and opens again there, at the pixel the drag ended on.
TEST_F(HoverTest, AfterADragTheNoteOpensAgainWhereItWasDropped) {
  const Window note = openShopping();
  ASSERT_FALSE(HasFailure());
  const Point by{150, 120};
  DragText(x(), note, OnShoppingText, by, 4);
  const Point dropped{OnShoppingText.x + by.x, OnShoppingText.y + by.y};
  const Rect open{ShoppingOpen.x + by.x, ShoppingOpen.y + by.y, ShoppingOpen.width,
                  ShoppingOpen.height};
  const Rect folded{ShoppingFolded.x + by.x, ShoppingFolded.y + by.y, ShoppingFolded.width,
                    ShoppingFolded.height};
  expectOpen(note, open);
  for (int round = 1; round <= 2; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    MovePointer(x(), OnBareDesktop.x, OnBareDesktop.y);
    expectFolded(note, folded);
    MovePointer(x(), dropped.x, dropped.y);
    expectOpen(note, open);
  }
}

// Edit mode entered from a hover and left with Escape: the note folds back and opens again on
// the next hover of the spot the double-click was on.
TEST_F(HoverTest, AfterLeavingEditModeTheNoteOpensAgain) {
  const Window note = openShopping();
  ASSERT_FALSE(HasFailure());
  DoubleClick(x(), OnShoppingText.x, OnShoppingText.y);
  ASSERT_TRUE(PollUntil([&] { return ActiveWindow(x()) == note; }, Patience))
      << "the double-click did not start edit mode";
  ASSERT_TRUE(settled(note));
  MovePointer(x(), OnBareDesktop.x, OnBareDesktop.y);
  TapKey(x(), XK_Escape);
  expectFolded(note, ShoppingFolded);
  for (int round = 1; round <= 2; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    MovePointer(x(), OnShoppingText.x, OnShoppingText.y);
    expectOpen(note, ShoppingOpen);
    MovePointer(x(), OnBareDesktop.x, OnBareDesktop.y);
    expectFolded(note, ShoppingFolded);
  }
}

// The tray menu opened while the pointer is away from the note and closed with Escape: the
// note opens on the next hover, and again after that.
TEST_F(HoverTest, AfterTheTrayMenuClosedTheNoteOpensAgain) {
  const Window note = openShopping();
  ASSERT_FALSE(HasFailure());
  const auto pid = WindowPid(x(), note);
  ASSERT_TRUE(pid);
  std::optional<Window> icon;
  ASSERT_TRUE(PollUntil(
      [&] {
        icon = FindTrayIcon(x(), static_cast<pid_t>(*pid));
        return icon && Viewable(x(), *icon) && RootGeometry(x(), *icon);
      },
      Patience))
      << "no tray icon";
  const Rect place = *RootGeometry(x(), *icon);
  MovePointer(x(), place.x + place.width / 2, place.y + place.height / 2);
  expectFolded(note, ShoppingFolded);
  ASSERT_TRUE(Ping(x(), *icon, Patience));
  PressButton(x(), 3);
  ASSERT_TRUE(
      PollUntil([&] { return FindPopupMenu(x(), static_cast<pid_t>(*pid)).has_value(); }, Patience))
      << "the right press opened no menu";
  ReleaseButton(x(), 3);
  TapKey(x(), XK_Escape);
  ASSERT_TRUE(PollUntil([&] { return !FindPopupMenu(x(), static_cast<pid_t>(*pid)); }, Patience))
      << "Escape did not close the menu";
  for (int round = 1; round <= 2; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    MovePointer(x(), OnShoppingText.x, OnShoppingText.y);
    expectOpen(note, ShoppingOpen);
    MovePointer(x(), OnBareDesktop.x, OnBareDesktop.y);
    expectFolded(note, ShoppingFolded);
  }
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

}  // namespace
}  // namespace driftleaf::e2e
