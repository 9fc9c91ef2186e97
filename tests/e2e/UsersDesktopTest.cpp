// Editing, hovering and the note menu as a user meets them: the window manager on its own
// preferences, another program's window active beside the notes, notes all over the screen, each
// gesture done twice, and real text typed. The keyboard goes where the user put it: into the note
// being edited, and nowhere once the user has clicked elsewhere, the bare desktop included.
#include <X11/keysym.h>

#include <chrono>
#include <csignal>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "NoteMenuDesk.h"
#include "harness/Await.h"
#include "harness/Input.h"
#include "harness/XRequests.h"
#include "harness/XWindows.h"

namespace driftleaf::e2e {
namespace {

// Where the other program's window stands, away from every note.
constexpr Rect ProgramPlace{300, 300, 400, 250};
// A spot of the bare desktop: no window there.
constexpr Point BareDesktop{1100, 600};
constexpr Point Away{700, 790};  // the window manager's task bar, or nothing

StoredNote TwoLines(int left, int top, const std::string& name) {
  return NoteAt(left, top, name + "\nsecond line");
}

// The screen's corner, its top and left edges, near its right edge and its bottom, and its
// middle; none where a note fitted to a line of text would pass the screen's edge.
const std::vector<StoredNote>& Spread() {
  static const std::vector<StoredNote> notes = {
      TwoLines(0, 0, "corner"),    TwoLines(600, 0, "top edge"), TwoLines(0, 400, "left edge"),
      TwoLines(980, 200, "right"), TwoLines(400, 720, "bottom"), TwoLines(760, 450, "middle"),
  };
  return notes;
}

enum class Way { DoubleClick, MenuEdit };

class UsersDesktop : public NoteMenu {
 protected:
  // The notes of Spread() beside the other program's window, which is the active one.
  void startBesideProgram() {
    program_ = startOtherProgram(ProgramPlace);
    ASSERT_NE(program_, 0u) << "the other program did not start";
    notes_ = startWith(Spread());
    ASSERT_EQ(notes_.size(), Spread().size());
    activateProgram();
  }
  void activateProgram() {
    Click(x(), ProgramPlace.x + ProgramPlace.width / 2, ProgramPlace.y + ProgramPlace.height / 2);
    EXPECT_TRUE(PollUntil([&] { return ActiveWindow(x()) == program_; }, Patience))
        << "the other program is not the active window";
  }
  // Edit mode on note k, the way given; true once the note has the keyboard.
  bool startEditing(std::size_t k, Way way) {
    const Window note = notes_[k];
    const Point text = OnText(PlaceOf(Spread()[k]), 20, 8);
    if (way == Way::DoubleClick) {
      // At a hand's pace: 80 ms between the clicks, well inside the double-click time.
      MovePointer(x(), text.x, text.y);
      EXPECT_TRUE(settled(note));
      Click(x(), text.x, text.y);
      std::this_thread::sleep_for(std::chrono::milliseconds(80));
      Click(x(), text.x, text.y);
    } else {
      EXPECT_TRUE(rightPress(note, 20, 8)) << "the note menu did not open";
      chooseByKeys(4);  // Add New Note, Minimize, Fix Size, Edit
      EXPECT_TRUE(menuGone());
    }
    return PollUntil([&] { return ActiveWindow(x()) == note; }, Patience) && settled(note);
  }
  // The texts of the store's notes, once they are `expected`; as they are at the end.
  std::set<std::string> awaitTexts(const std::set<std::string>& expected) const {
    std::set<std::string> texts;
    PollUntil(
        [&] {
          texts.clear();
          for (const auto& [name, bytes] : ReadStore(folders().store()))
            if (name != "list.dat")
              texts.insert(bytes);
          return texts == expected;
        },
        Patience);
    return texts;
  }
  // The program ends as at a logout, writing its store.
  void endSession() {
    lastRun().process().signal(SIGTERM);
    const auto status = lastRun().process().waitExit(Patience);
    ASSERT_TRUE(status) << "still running after SIGTERM";
    EXPECT_TRUE(status->cleanExit()) << status->describe();
  }
  // Where note k stands folded and open to its two lines.
  static Rect Folded(std::size_t k) { return PlaceOf(Spread()[k]); }
  static Rect Open(std::size_t k) {
    Rect open = Folded(k);
    open.height = 2 * 17 + 6;
    return open;
  }
  // The pointer rests on note k's text until it has opened.
  bool hoverOpens(std::size_t k) {
    const Point on = OnText(Folded(k), 20, 8);
    MovePointer(x(), on.x, on.y);
    return settled(notes_[k]) && AwaitGeometry(x(), notes_[k], Open(k), Patience) == Open(k);
  }
  // The pointer leaves for the task bar; true once note k has folded back.
  bool leaveFolds(std::size_t k) {
    MovePointer(x(), Away.x, Away.y);
    return settled(notes_[k]) && AwaitGeometry(x(), notes_[k], Folded(k), Patience) == Folded(k);
  }

  Window program_ = 0;
  std::vector<Window> notes_;
};

// Clicks on a note open on hover keep it open while the pointer stays on it: the focus the
// window manager gives the note at each click stays with the note (openbox gives it to the note
// window again at every click). The clicks are far enough apart to be no double-click.
TEST_F(UsersDesktop, ClicksOnANoteOpenOnHoverKeepItOpen) {
  startBesideProgram();
  for (int round = 1; round <= 2; ++round) {
    for (std::size_t k = 0; k < notes_.size(); ++k) {
      SCOPED_TRACE("round " + std::to_string(round) + ", note " + std::to_string(k));
      activateProgram();
      ASSERT_TRUE(hoverOpens(k)) << geometry(notes_[k]);
      for (const int textX : {20, 60}) {
        const Point at = OnText(Folded(k), textX, 8);
        click(notes_[k], at);
      }
      // Qt tells a loss of the focus 100 ms after the X server.
      std::this_thread::sleep_for(std::chrono::milliseconds(300));
      ASSERT_TRUE(settled(notes_[k]));
      EXPECT_EQ(geometry(notes_[k]), Open(k));
      EXPECT_TRUE(leaveFolds(k)) << geometry(notes_[k]);
    }
  }
}

// A note menu that a press into a window of another program closes, a window that appeared while
// the menu was open (the release of that press goes to that window): every note hovered after it
// opens and folds back, and the store keeps each at its folded size.
TEST_F(UsersDesktop, NotesHoveredAfterAMenuClosedInANewProgramsWindowFoldBack) {
  notes_ = startWith(Spread());
  ASSERT_EQ(notes_.size(), Spread().size());
  // The store lists the notes most recently touched first.
  std::vector<std::size_t> touched;
  const auto touch = [&](std::size_t k) {
    std::erase(touched, k);
    touched.insert(touched.begin(), k);
  };
  const struct {
    std::size_t menuNote;
    Rect programPlace;
  } rounds[] = {{5, ProgramPlace}, {2, Rect{150, 150, 300, 150}}};
  for (const auto& round : rounds) {
    SCOPED_TRACE("menu of note " + std::to_string(round.menuNote));
    ASSERT_TRUE(rightPress(notes_[round.menuNote], 20, 8)) << "the note menu did not open";
    touch(round.menuNote);
    const Window program = startOtherProgram(round.programPlace);
    ASSERT_NE(program, 0u) << "the other program did not start";
    MovePointer(x(), round.programPlace.x + 50, round.programPlace.y + 50);
    PressButton(x());
    ASSERT_TRUE(menuGone());
    ReleaseButton(x());
    for (std::size_t k = 0; k < notes_.size(); ++k) {
      if (k == round.menuNote)
        continue;
      SCOPED_TRACE("note " + std::to_string(k));
      ASSERT_TRUE(hoverOpens(k)) << geometry(notes_[k]);
      touch(k);
      EXPECT_TRUE(leaveFolds(k)) << geometry(notes_[k]);
    }
  }
  endSession();
  std::vector<StoredNote> stored;
  for (const std::size_t k : touched)
    stored.push_back(Spread()[k]);
  for (std::size_t k = 0; k < Spread().size(); ++k)
    if (std::ranges::find(touched, k) == touched.end())
      stored.push_back(Spread()[k]);
  EXPECT_EQ(ReadStore(folders().store()), CanonicalStore({}, stored));
}

class EnteringEditMode : public UsersDesktop, public ::testing::WithParamInterface<Way> {};

// Each note, twice, from the other program's window: edit mode takes the keyboard, the typed text
// replaces the note's, and a click into the other program ends editing and writes it. Then a
// click on the bare desktop ends editing too, and the keys typed after it reach no note.
TEST_P(EnteringEditMode, TakesTheKeyboardAndAClickElsewhereEndsItWithTheTextWritten) {
  startBesideProgram();
  std::vector<std::string> texts;
  for (const StoredNote& note : Spread())
    texts.push_back(TextBytes(note.text));
  const auto expected = [&] { return std::set<std::string>(texts.begin(), texts.end()); };
  for (int round = 1; round <= 2; ++round) {
    for (std::size_t k = 0; k < notes_.size(); ++k) {
      const std::string typed =
          "Note " + std::to_string(k) + ", round " + std::to_string(round) + ": see p.3 - ok!";
      SCOPED_TRACE(typed);
      activateProgram();
      ASSERT_TRUE(startEditing(k, GetParam())) << "the note did not take the keyboard";
      // The hand goes to the keyboard: the focus has long settled when the first key comes (Qt
      // tells a loss of it 100 ms after the X server). The whole text is selected: what is typed
      // replaces it.
      std::this_thread::sleep_for(std::chrono::milliseconds(300));
      TypeText(x(), typed);
      ASSERT_TRUE(settled(notes_[k]));
      texts[k] = typed;
      // In the second round every other note is left by a click on the bare desktop.
      const bool onDesktop = round == 2 && k % 2 == 1;
      if (onDesktop)
        Click(x(), BareDesktop.x, BareDesktop.y);
      else
        activateProgram();
      EXPECT_EQ(awaitTexts(expected()), expected()) << "editing did not end with the text written";
      if (onDesktop) {
        TypeText(x(), "lost? (no)");
        ASSERT_TRUE(settled(notes_[k]));
      }
    }
  }
  MovePointer(x(), Away.x, Away.y);
  endSession();
  // No key typed after a click on the desktop reached a note.
  EXPECT_EQ(awaitTexts(expected()), expected());
}

INSTANTIATE_TEST_SUITE_P(Ways, EnteringEditMode, ::testing::Values(Way::DoubleClick, Way::MenuEdit),
                         [](const auto& test) {
                           return std::string(test.param == Way::DoubleClick ? "DoubleClick"
                                                                             : "MenuEdit");
                         });

}  // namespace
}  // namespace driftleaf::e2e
