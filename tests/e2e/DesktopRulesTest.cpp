// What the desktop does to the note windows never reaches the store or the selection: a window
// manager that gives the focus back to another program, or moves a window to fit the screen,
// changes nothing the program keeps.
#include <chrono>
#include <csignal>
#include <string>
#include <thread>
#include <vector>

#include "NoteDesk.h"
#include "harness/Await.h"
#include "harness/Child.h"
#include "harness/Input.h"
#include "harness/XRequests.h"

namespace driftleaf::e2e {
namespace {

constexpr std::uint32_t Lemon = 0x80FFFF;
constexpr std::uint32_t Mint = 0xC0FFC0;
constexpr Point Away{700, 790};  // the window manager's task bar

class ForeignFocus : public NoteDeskTest {
 protected:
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
  // The stand-in program's window at 600,300, 400 × 300, with `options`.
  Window startOtherProgram(const std::vector<std::string>& options) {
    return NoteDeskTest::startOtherProgram(Rect{600, 300, 400, 300}, options);
  }
  // Clicks on the notes `Beside` while the other program's window `browser` is the active one:
  // the selection they make stays, twice over, and a click into that program clears it. The
  // pointer rests on the last note clicked a while, so that a program taking the focus back up to
  // a quarter of a second after the click has done so before the selection is looked at. Gives
  // the notes' windows, selected.
  std::vector<Window> clickNotesBeside(Window browser) {
    const std::vector<StoredNote>& desk = Beside;
    const std::vector<Window> notes = startNotes(desk);
    if (notes.size() != 2u) {
      ADD_FAILURE() << "the notes did not start";
      return {};
    }
    constexpr Ring On = Ring::DottedFrame;
    constexpr Ring Off = Ring::Background;
    for (int round = 1; round <= 2; ++round) {
      SCOPED_TRACE("round " + std::to_string(round));
      click(notes[0], {750, 400});  // into the other program: it is the active window
      EXPECT_TRUE(PollUntil([&] { return ActiveWindow(x()) == browser; }, Patience));
      EXPECT_EQ(awaitRings(notes, desk, {Off, Off}), std::vector<Ring>({Off, Off}));
      click(notes[0], OnText(PlaceOf(desk[0]), 20, 10));
      PressModifier(x(), Held::Ctrl);
      click(notes[1], OnText(PlaceOf(desk[1]), 20, 10));
      ReleaseModifier(x(), Held::Ctrl);
      std::this_thread::sleep_for(std::chrono::milliseconds(600));  // the hand rests
      MovePointer(x(), Away.x, Away.y);
      EXPECT_TRUE(settled(notes[1]));
      EXPECT_TRUE(settled(notes[0]));
      EXPECT_EQ(awaitRings(notes, desk, {On, On}), std::vector<Ring>({On, On}));
    }
    return notes;
  }
  // Away from the screen's top-left corner, where the place of a note and its window's inside
  // (0, 0, w, h) are far apart.
  const std::vector<StoredNote> Beside = {MonoNote(100, 300, "first", Lemon),
                                          MonoNote(1100, 40, "second", Mint)};
};

// The other program is a bare X window that leaves the keyboard focus to the window manager.
TEST_F(ForeignFocus, ClicksOnNotesKeepTheirSelectionUntilTheUserClicksIntoTheOtherProgram) {
  const ForeignWindow browser(session().display(), Rect{600, 300, 400, 300}, 0x808080);
  ASSERT_TRUE(browser.waitViewable(x(), Patience));
  clickNotesBeside(browser.id());
}

// The other program is a toolkit's main window, which takes the focus as real programs do: it
// accepts input, answers WM_TAKE_FOCUS and keeps its _NET_WM_USER_TIME.
TEST_F(ForeignFocus, ClicksOnNotesKeepTheirSelectionBesideAProgramThatTakesTheFocus) {
  const Window program = startOtherProgram({});
  ASSERT_NE(program, 0u);
  clickNotesBeside(program);
}

// The other program takes the focus back soon after each click on a note (30 ms, as a report
// had it of a browser under icewm; 250 ms, a slower one): that loss of the focus is not the user
// moving to another program, so the selection stays, and a drag moves the group; typing into
// that program still clears it.
class FocusTakenBack : public ForeignFocus, public ::testing::WithParamInterface<int> {};

TEST_P(FocusTakenBack, ClicksOnNotesKeepTheirSelectionAndTheGroupMovesTogether) {
  const Window program = startOtherProgram({"takes-focus-back", std::to_string(GetParam())});
  ASSERT_NE(program, 0u);
  const std::vector<Window> notes = clickNotesBeside(program);
  ASSERT_EQ(notes.size(), 2u);
  // Dragged by the first note's text, both move.
  DragText(x(), notes[0], OnText(PlaceOf(Beside[0]), 20, 10), {40, 30}, 2);
  std::vector<StoredNote> moved = Beside;
  for (StoredNote& note : moved) {
    note.left += 40;
    note.top += 30;
  }
  for (std::size_t k = 0; k < notes.size(); ++k)
    EXPECT_EQ(AwaitGeometry(x(), notes[k], PlaceOf(moved[k]), Patience), PlaceOf(moved[k]));
  MovePointer(x(), Away.x, Away.y);
  ASSERT_TRUE(settled(notes[0]));
  constexpr Ring On = Ring::DottedFrame;
  constexpr Ring Off = Ring::Background;
  EXPECT_EQ(awaitRings(notes, moved, {On, On}), std::vector<Ring>({On, On}));
  ASSERT_TRUE(PollUntil([&] { return ActiveWindow(x()) == program; }, Patience));
  TypeText(x(), "see p.3 - ok");
  EXPECT_EQ(awaitRings(notes, moved, {Off, Off}), std::vector<Ring>({Off, Off}));
}

INSTANTIATE_TEST_SUITE_P(AfterMilliseconds, FocusTakenBack, ::testing::Values(30, 250),
                         [](const auto& test) { return std::to_string(test.param) + "ms"; });

// The program ends as at a logout, writing its store, and the store holds `notes` as they were.
void ExpectStoreKept(ProgramRun& run, const ProgramFolders& folders,
                     const std::vector<StoredNote>& notes) {
  run.process().signal(SIGTERM);
  const auto status = run.process().waitExit(Patience);
  ASSERT_TRUE(status) << "still running after SIGTERM";
  EXPECT_TRUE(status->cleanExit()) << status->describe();
  EXPECT_EQ(ReadStore(folders.store()), CanonicalStore({}, notes));
}

// A window manager that keeps windows on the screen (icewm as it comes) moves a note that
// unfolds past the screen's bottom or right edge. The note folds back to its own place, on
// every hover, and the store keeps that place.
class FittingWindowManager : public NoteDeskTest {};

TEST_F(FittingWindowManager, ANoteUnfoldedPastTheEdgeFoldsBackToItsPlaceAndTheStoreKeepsIt) {
  // Each opens to 4 lines (74 px) and, for the right one, a line of 40 characters (370 px).
  const std::vector<StoredNote> desk = {
      MonoNote(1070, 300, "near the right edge: a line of 40 chars\n2\n3\n4", Lemon),
      MonoNote(500, 740, "near the bottom\nof the\nscreen\nhere", Mint)};
  std::vector<StoredNote> folded = desk;
  for (StoredNote& note : folded)
    note.height = 23;
  const std::vector<Window> notes = startNotes(folded);
  ASSERT_EQ(notes.size(), 2u);
  for (int round = 1; round <= 2; ++round) {
    // The second note first: the store lists the notes most recently opened first.
    for (const std::size_t k : {1u, 0u}) {
      SCOPED_TRACE("round " + std::to_string(round) + ", note " + std::to_string(k));
      const Point on = OnText(PlaceOf(folded[k]), 10, 8);
      MovePointer(x(), on.x, on.y);
      ASSERT_TRUE(settled(notes[k]));
      ASSERT_TRUE(PollUntil([&] { return geometry(notes[k]).height > 23; }, Patience))
          << "did not open: " << geometry(notes[k]);
      MovePointer(x(), Away.x, Away.y);
      EXPECT_EQ(AwaitGeometry(x(), notes[k], PlaceOf(folded[k]), Patience), PlaceOf(folded[k]));
    }
  }
  ExpectStoreKept(lastRun(), folders(), folded);
}

// The window manager's reports fall behind the program's requests under load. Here it is held
// (stopped), and another client sends the note reports as a lagging window manager does: a
// report away from the note's place, of a size the window no longer has, then the same again
// after the note has asked to be back. Neither is the window manager's answer to the ask-back,
// so the note keeps its place, folds back there and the store keeps it.
class LaggingReports : public NoteDeskTest {};

void ReportStale(const XConnection& x, Window w, int left, int top) {
  XEvent event{};
  event.xconfigure.type = ConfigureNotify;
  event.xconfigure.send_event = True;
  event.xconfigure.event = w;
  event.xconfigure.window = w;
  event.xconfigure.x = left;
  event.xconfigure.y = top;
  event.xconfigure.width = 361;  // open, as the note was before it folded
  event.xconfigure.height = 74;
  XSendEvent(x.get(), w, False, NoEventMask, &event);  // to the program alone
  XSync(x.get(), False);
}

TEST_F(LaggingReports, AReportOfAnEarlierSizeIsNotTakenAsTheNotesPlace) {
  std::vector<StoredNote> desk = {MonoNote(600, 400, "in the\nmiddle", Mint)};
  desk[0].height = 23;
  const std::vector<Window> notes = startNotes(desk);
  ASSERT_EQ(notes.size(), 1u);
  const Rect place = PlaceOf(desk[0]);
  // Opened and folded: the program has resized the window since its show.
  const Point on = OnText(place, 10, 8);
  MovePointer(x(), on.x, on.y);
  ASSERT_TRUE(PollUntil([&] { return geometry(notes[0]).height > 23; }, Patience));
  MovePointer(x(), Away.x, Away.y);
  ASSERT_EQ(AwaitGeometry(x(), notes[0], place, Patience), place);
  ASSERT_TRUE(settled(notes[0]));
  const pid_t wm = session().windowManagerPid();
  ASSERT_EQ(::kill(wm, SIGSTOP), 0);
  ReportStale(x(), notes[0], 650, 450);
  std::this_thread::sleep_for(std::chrono::milliseconds(200));  // the note asks to be back
  ReportStale(x(), notes[0], 650, 450);
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  ::kill(wm, SIGCONT);
  EXPECT_TRUE(
      AwaitPlacesSettled(session().display(), notes, std::chrono::milliseconds(300), Patience));
  EXPECT_EQ(AwaitGeometry(x(), notes[0], place, Patience), place);
  ExpectStoreKept(lastRun(), folders(), desk);
}

// A note larger than the screen shows as much of itself as the screen holds, and the store keeps
// its size: a start and an end change nothing the user did not change.
class LargerThanTheScreen : public NoteDeskTest {};

TEST_F(LargerThanTheScreen, TheStoreKeepsTheSizeOfANoteLargerThanTheScreen) {
  std::vector<StoredNote> desk = {MonoNote(100, 100, "tall\nnote", Lemon),
                                  MonoNote(0, 300, "a note wider than the screen", Mint),
                                  MonoNote(300, -50, "both", Lemon)};
  desk[0].height = 1200;
  desk[1].width = 2000;
  desk[1].height = 60;
  desk[2].width = 3000;
  desk[2].height = 2500;
  writeStore(desk);
  const std::vector<Window> notes = startWithNotes(desk.size());
  ASSERT_EQ(notes.size(), desk.size());
  for (const Window note : notes) {
    const Rect shown = geometry(note);
    EXPECT_LE(shown.width, 1280) << shown;
    EXPECT_LE(shown.height, 800) << shown;
  }
  ExpectStoreKept(lastRun(), folders(), desk);
}

// Under load a window manager may take a note window in only after the program has moved and
// resized it, put it where it puts new windows (openbox: at 0,0), and report that in a message
// the toolkit loses. Here another client moves the windows there behind the program's back, as
// such a window manager does: each goes back to its place, every time, and the note still moves
// by its text from there, so the program does not take the desktop for one that places windows
// itself. The store keeps the places the program gave.
class MovedBehindTheProgramsBack : public NoteDeskTest {};

TEST_F(MovedBehindTheProgramsBack, ANoteWindowMovedByAnotherClientGoesBackToItsPlace) {
  std::vector<StoredNote> desk = {MonoNote(400, 200, "first", Lemon),
                                  MonoNote(600, 400, "second", Mint)};
  const std::vector<Window> notes = startNotes(desk);
  ASSERT_EQ(notes.size(), 2u);
  for (int round = 1; round <= 2; ++round) {
    for (const std::size_t k : {0u, 1u}) {
      SCOPED_TRACE("round " + std::to_string(round) + ", note " + std::to_string(k));
      XMoveWindow(x().get(), notes[k], 0, 0);
      ASSERT_TRUE(SyncWithWindowManager(x(), Patience));
      EXPECT_EQ(AwaitGeometry(x(), notes[k], PlaceOf(desk[k]), Patience), PlaceOf(desk[k]));
    }
  }
  DragText(x(), notes[1], OnText(PlaceOf(desk[1]), 20, 10), {-50, 30}, 2);
  desk[1].left -= 50;
  desk[1].top += 30;
  EXPECT_EQ(AwaitGeometry(x(), notes[1], PlaceOf(desk[1]), Patience), PlaceOf(desk[1]));
  MovePointer(x(), Away.x, Away.y);
  ASSERT_TRUE(settled(notes[1]));
  ExpectStoreKept(lastRun(), folders(), {desk[1], desk[0]});
}

// A HiDPI screen at scale 2: a note's stored numbers are logical pixels, so a note stored at
// (100, 100) stands at (200, 200) on the screen, twice its stored size. A note stored at a place
// off every screen at that scale is shown at the nearest place on the screen, and its stored
// place is kept.
class ScaledScreen : public NoteDeskTest {
 protected:
  static void SetUpTestSuite() { SetUpDesktop({.screen = "2560x1600x24"}); }
};

TEST_F(ScaledScreen, StoredNumbersAreLogicalPixelsAndANoteOffTheScreenIsShownOnIt) {
  const std::vector<StoredNote> desk = {MonoNote(100, 100, "on the screen", Lemon),
                                        MonoNote(2300, 1400, "off the screen", Mint)};
  writeStore(desk);
  ProgramRun& program = start({}, {{"QT_SCALE_FACTOR", "2"}});
  ASSERT_TRUE(program.waitForWindows(x(), 2, Patience));
  const Rect screen{0, 0, 2560, 1600};
  const auto inside = [&](const Rect& r) {
    return r.x >= screen.x && r.y >= screen.y && r.x + r.width <= screen.width &&
           r.y + r.height <= screen.height;
  };
  const Rect doubled{200, 200, 240, 80};
  std::vector<Rect> seen;
  EXPECT_TRUE(PollUntil(
      [&] {
        seen.clear();
        for (const Window w : program.windows(x()))
          seen.push_back(geometry(w));
        return seen.size() == 2 && std::ranges::count(seen, doubled) == 1 &&
               std::ranges::all_of(seen, inside);
      },
      Patience))
      << ::testing::PrintToString(seen);
  ExpectStoreKept(program, folders(), desk);
}

}  // namespace
}  // namespace driftleaf::e2e
