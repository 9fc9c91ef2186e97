// Stored notes come back where they were (one wholly off the screen at the nearest place on it),
// in their stacking bands, as borderless windows with no taskbar or pager entry, painted in
// their colours.
#include <X11/Xatom.h>

#include <algorithm>
#include <optional>

#include "E2eFixture.h"
#include "harness/XConnection.h"
#include "harness/XRequests.h"
#include "harness/XWindows.h"

namespace driftleaf::e2e {
namespace {

using ::testing::Contains;
using ::testing::IsSupersetOf;
using ::testing::Not;

// Colours as stored (0x00BBGGRR).
constexpr std::uint32_t Lemon = 0x80FFFF;
constexpr std::uint32_t Mint = 0xC0FFC0;
constexpr std::uint32_t Lavender = 0xFFC0E0;
constexpr std::uint32_t Maroon = 0x000080;

// The desktop of these tests: an ordinary window of another program at the left of the screen,
// one topmost note over its right part, one bottom note under its left part, and notes that lie
// partly or wholly off the screen.
const std::vector<StoredNote>& Desk() {
  static const std::vector<StoredNote> notes = {
      {.left = 500,
       .top = 150,
       .width = 240,
       .height = 70,
       .text = "MOVE THE CAR\nbefore 9",
       .color = Lemon,
       .zOrder = TopmostZOrder,
       .fontName = "Liberation Sans",
       .fontHeight = -22,
       .fontColor = Maroon,
       .style = 1},
      {.left = 220,
       .top = 180,
       .width = 240,
       .height = 70,
       .text = "TAX PAPERS",
       .color = Mint,
       .fontName = "Liberation Sans",
       .fontHeight = -22,
       .fontColor = Maroon,
       .style = 1},
      {.left = -60,
       .top = -25,
       .width = 200,
       .height = 90,
       .text = "half off the screen",
       .color = Lavender},
      {.left = 1400,
       .top = 900,
       .width = 150,
       .height = 60,
       .text = "beyond the corner",
       .zOrder = TopmostZOrder},
      {.left = 900, .top = 500, .width = 30, .height = 15, .text = "smallest"},
  };
  return notes;
}

constexpr Rect OrdinaryPlace{300, 120, 400, 200};
constexpr std::uint32_t OrdinaryRgb = 0x2040A0;

// Where a note is shown: at its place, unless that lies wholly off the screen; such a note is
// shown at the nearest place within the free area of the screen.
Rect shownPlaceOf(const XConnection& x, const StoredNote& note) {
  const Rect place{note.left, note.top, note.width, note.height};
  const bool offScreen = place.x >= 1280 || place.y >= 800 || place.x + place.width <= 0 ||
                         place.y + place.height <= 0;
  if (!offScreen)
    return place;
  const Rect free = WorkArea(x);
  return {std::max(free.x, std::min(place.x, free.x + free.width - place.width)),
          std::max(free.y, std::min(place.y, free.y + free.height - place.height)), place.width,
          place.height};
}

bool inside(const Rect& r, int px, int py) {
  return px >= r.x && py >= r.y && px < r.x + r.width && py < r.y + r.height;
}

class NotePlacement : public DriftleafTest {
 protected:
  // The window that shows each stored note, found by its place; None where there is none.
  std::vector<Window> windowsByPlace(const std::vector<Window>& windows) const {
    std::vector<Window> found;
    for (const StoredNote& note : Desk()) {
      const auto match = std::find_if(windows.begin(), windows.end(), [&](Window w) {
        return RootGeometry(x(), w) == shownPlaceOf(x(), note);
      });
      found.push_back(match == windows.end() ? None : *match);
    }
    return found;
  }

  std::vector<Window> startDesk() {
    writeStore(Desk());
    std::vector<Window> windows = startWithNotes(Desk().size());
    std::vector<Window> notes;
    // A note may be placed a moment after it is mapped: wait until each has its place.
    PollUntil(
        [&] {
          notes = windowsByPlace(windows);
          return std::find(notes.begin(), notes.end(), None) == notes.end();
        },
        Patience);
    return notes;
  }
};

TEST_F(NotePlacement, EveryNoteIsABorderlessWindowAtItsStoredPlaceWithoutTaskbarEntry) {
  // Another client hears every request that goes to the window manager by the root window.
  const XConnection watcher(session().display());
  XSelectInput(watcher.get(), watcher.root(), SubstructureNotifyMask);
  watcher.sync();
  const std::vector<Window> notes = startDesk();
  for (std::size_t k = 0; k < Desk().size(); ++k) {
    SCOPED_TRACE("note " + std::to_string(k));
    ASSERT_NE(notes[k], None) << "no window at " << shownPlaceOf(x(), Desk()[k]);
    // No frame: the window manager's top-level window is the note itself, size and place.
    EXPECT_EQ(FrameGeometry(x(), notes[k]), shownPlaceOf(x(), Desk()[k]));
    EXPECT_TRUE(PollUntil(
        [&] {
          const auto states = WmStates(x(), notes[k]);
          return std::ranges::count(states, "_NET_WM_STATE_SKIP_TASKBAR") == 1 &&
                 std::ranges::count(states, "_NET_WM_STATE_SKIP_PAGER") == 1;
        },
        Patience))
        << ::testing::PrintToString(WmStates(x(), notes[k]));
    EXPECT_TRUE(PollUntil(
        [&] {
          return std::ranges::count(WmStates(x(), notes[k]), "_NET_WM_STATE_DEMANDS_ATTENTION") ==
                 0;
        },
        Patience))
        << ::testing::PrintToString(WmStates(x(), notes[k]));
  }
  // No note took the focus as it was mapped (a window manager that activates the notes one by
  // one makes the start's work grow with the square of their number).
  ASSERT_TRUE(SyncWithWindowManager(x(), Patience));
  EXPECT_THAT(notes, Not(Contains(ActiveWindow(x()).value_or(None))));
  // Nor was a note's state changed after its map (taking back a mark the window manager put on
  // it): icewm restacks every window at each such change, which grows with the square of the
  // notes as well.
  watcher.sync();
  const Atom state = watcher.atom("_NET_WM_STATE");
  int changes = 0;
  while (XPending(watcher.get()) > 0) {
    XEvent event;
    XNextEvent(watcher.get(), &event);
    if (event.type == ClientMessage && event.xclient.message_type == state &&
        std::ranges::count(notes, event.xclient.window) > 0)
      ++changes;
  }
  EXPECT_EQ(changes, 0);
}

TEST_F(NotePlacement, TopmostNotesLieAboveAndOtherNotesBelowAnOrdinaryWindow) {
  // The other program's window is there first: the bottom notes must go below it at start.
  const ForeignWindow ordinary(session().display(), OrdinaryPlace, OrdinaryRgb);
  ASSERT_TRUE(ordinary.waitViewable(x(), Patience));
  const std::vector<Window> notes = startDesk();
  ASSERT_EQ(std::count(notes.begin(), notes.end(), None), 0);

  auto bandOf = [&](std::size_t k) {
    return Desk()[k].zOrder == TopmostZOrder ? "_NET_WM_STATE_ABOVE" : "_NET_WM_STATE_BELOW";
  };
  auto otherBand = [&](std::size_t k) {
    return Desk()[k].zOrder == TopmostZOrder ? "_NET_WM_STATE_BELOW" : "_NET_WM_STATE_ABOVE";
  };
  auto stackIndex = [&](Window w) {
    const auto stack = ClientStacking(x());
    return std::find(stack.begin(), stack.end(), w) - stack.begin();
  };
  // Each note is stacked as it is read: a topmost note at the top of the topmost ones, any other
  // at the bottom of the whole stack (so the last one read lies lowest).
  auto stackedRight = [&] {
    for (std::size_t k = 0; k < notes.size(); ++k) {
      const bool topmost = Desk()[k].zOrder == TopmostZOrder;
      if ((stackIndex(notes[k]) > stackIndex(ordinary.id())) != topmost) {
        return false;
      }
      for (std::size_t later = k + 1; later < notes.size(); ++later) {
        if ((Desk()[later].zOrder == TopmostZOrder) == topmost &&
            (stackIndex(notes[later]) > stackIndex(notes[k])) != topmost)
          return false;
      }
    }
    return true;
  };
  PollUntil(stackedRight, Patience);
  for (std::size_t k = 0; k < notes.size(); ++k) {
    SCOPED_TRACE("note " + std::to_string(k));
    const auto states = WmStates(x(), notes[k]);
    EXPECT_THAT(states, Contains(bandOf(k)));
    EXPECT_THAT(states, Not(Contains(otherBand(k))));
  }
  EXPECT_TRUE(stackedRight()) << "client stacking, bottom first: "
                              << ::testing::PrintToString(ClientStacking(x()))
                              << "\nordinary window " << ordinary.id() << ", notes "
                              << ::testing::PrintToString(notes);

  // What the screen shows where the notes and the ordinary window overlap. The probes lie in the
  // notes' 3-pixel margins, which show the background colour.
  const std::optional<Rect> client = RootGeometry(x(), ordinary.id());
  ASSERT_TRUE(client);
  struct Probe {
    int x;
    int y;
    bool overlap;  // the point lies on the ordinary window too
    std::uint32_t rgb;
    const char* what;
  };
  const Probe probes[] = {
      {501, 185, true, ScreenColour(Lemon), "topmost note over the ordinary window"},
      {458, 215, true, OrdinaryRgb, "ordinary window over the bottom note"},
      {221, 215, false, ScreenColour(Mint), "bottom note beside the ordinary window"},
      {138, 30, false, ScreenColour(Lavender), "on-screen part of the note half off the screen"},
  };
  for (const Probe& probe : probes) {
    ASSERT_EQ(inside(*client, probe.x, probe.y), probe.overlap) << probe.what << ": " << *client;
  }
  auto painted = [&] {
    const Capture screen(x(), Rect{0, 0, 1280, 800});
    return std::ranges::all_of(probes,
                               [&](const Probe& p) { return screen.at(p.x, p.y) == p.rgb; });
  };
  PollUntil(painted, Patience);
  const Capture screen(x(), Rect{0, 0, 1280, 800});
  for (const Probe& probe : probes) {
    EXPECT_EQ(screen.at(probe.x, probe.y), probe.rgb) << probe.what;
  }
  // The texts are drawn in their colour on the two notes in view.
  for (std::size_t k : {0u, 1u}) {
    const Capture note(x(), shownPlaceOf(x(), Desk()[k]));
    EXPECT_GT(note.count(ScreenColour(Desk()[k].fontColor)), 20) << "text of note " << k;
  }
}

// A bottom note that another program's window covered shows itself again where the window was,
// each time that window goes (the X server asks the note for the uncovered part).
TEST_F(NotePlacement, ANoteUncoveredByAnotherProgramsWindowShowsItselfAgain) {
  const std::vector<Window> notes = startDesk();
  ASSERT_EQ(std::count(notes.begin(), notes.end(), None), 0);
  // In the bottom note's right margin, which shows its background colour.
  constexpr int UncoveredX = 458, UncoveredY = 215;
  auto shows = [&](std::uint32_t rgb) {
    return PollUntil(
        [&] {
          return Capture(x(), Rect{0, 0, 1280, 800}).at(UncoveredX, UncoveredY) == rgb;
        },
        Patience);
  };
  ASSERT_TRUE(shows(ScreenColour(Mint)));
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    std::optional<ForeignWindow> ordinary;
    ordinary.emplace(session().display(), OrdinaryPlace, OrdinaryRgb);
    ASSERT_TRUE(ordinary->waitViewable(x(), Patience));
    EXPECT_TRUE(shows(OrdinaryRgb)) << "the other program's window over the bottom note";
    ordinary.reset();
    EXPECT_TRUE(shows(ScreenColour(Mint))) << "the bottom note where that window was";
  }
}

}  // namespace
}  // namespace driftleaf::e2e
