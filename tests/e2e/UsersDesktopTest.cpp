// Editing, hovering and the note menu as a user meets them: the window manager on its own
// preferences, another program's window active beside the notes, notes all over the screen, each
// gesture done twice, and real text typed. The keyboard goes where the user put it: into the note
// being edited, and nowhere once the user has clicked elsewhere, the bare desktop included.
#include <X11/keysym.h>

#include <csignal>
#include <set>
#include <string>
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
  static void SetUpTestSuite() { SetUpDesktop({.keepsWindowsOnScreen = true}); }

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
      MovePointer(x(), text.x, text.y);
      EXPECT_TRUE(settled(note));
      DoubleClick(x(), text.x, text.y);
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
  Window program_ = 0;
  std::vector<Window> notes_;
};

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
      // The whole text is selected: what is typed replaces it.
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
