// Real text typed beside a selected note: punctuation, the keypad's signs and the shifted digits
// reach a note's keys as keys of their own, so the note neither adds a note nor deletes one nor
// loses its selection, and another program's window receives every character typed into it.
#include <X11/keysym.h>

#include <csignal>
#include <string>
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
constexpr Point InTheProgram{750, 450};

// Text a user types: a page number, a dash, a parenthesis, a full stop, every shifted digit.
constexpr const char* Typed = "see p.3 - ok. (a-b), 1.5! @#$%^&*() _+=[]{};:'\",<>/?\\|`~";
// Then the keypad with Num Lock on, whose minus and decimal key type "-" and ".".
const std::vector<KeySym> Keypad = {XK_KP_Subtract, XK_KP_Decimal, XK_KP_0,       XK_KP_Add,
                                    XK_KP_Multiply, XK_KP_Divide,  XK_KP_Decimal, XK_KP_Subtract};
constexpr const char* KeypadTyped = "-.0+*/.-";

// How the other program meets a click on a note.
enum class OtherProgram {
  LeavesTheFocus,     // the note takes the keyboard: the text goes to the note until the user
                      // clicks into the program
  TakesTheFocusBack,  // it takes the keyboard back at once: the text goes straight to it
};

class TypingBesideNotes : public NoteDeskTest, public ::testing::WithParamInterface<OtherProgram> {
 protected:
  // Starts the stand-in program (tests/e2e/OtherProgram.cpp) with its window at 600,300,
  // 400 x 300; gives its window once it is viewable, 0 if it never is.
  Window startOtherProgram(bool takesFocusBack) {
    ChildSpec launch;
    launch.argv = {DRIFTLEAF_OTHER_PROGRAM, "600", "300", "400", "300"};
    if (takesFocusBack)
      launch.argv.emplace_back("takes-focus-back");
    launch.env = InheritedEnvironment();
    SetVariable(launch.env, "DISPLAY", session().display());
    SetVariable(launch.env, "TYPED_TEXT_FILE", receivedFile().string());
    launch.output = scratch() / "other-program.log";
    other_ = Child::Spawn(launch);
    std::vector<Window> windows;
    const bool shown = PollUntil(
        [&] {
          windows = ClientsOf(x(), other_.pid());
          return windows.size() == 1 && Viewable(x(), windows[0]);
        },
        Patience);
    return shown ? windows[0] : 0;
  }
  // The text, then the keypad's keys with Num Lock on (and off again after them).
  void typeEverything() const {
    TypeText(x(), Typed);
    TapKey(x(), XK_Num_Lock);
    for (const KeySym key : Keypad)
      TapKey(x(), key);
    TapKey(x(), XK_Num_Lock);
  }
  // Every note is shown, no other window of the program is, and the first is still selected.
  void expectNotesKept(const std::vector<Window>& notes) {
    ASSERT_TRUE(settled(notes[0]));
    std::vector<Window> shown;
    for (const Window w : ClientsOf(x(), lastRun().process().pid())) {
      if (Viewable(x(), w))
        shown.push_back(w);
    }
    EXPECT_EQ(shown.size(), notes.size()) << "a note was added or deleted";
    for (std::size_t k = 0; k < notes.size(); ++k)
      EXPECT_TRUE(Viewable(x(), notes[k])) << "note " << k << " was deleted";
  }
  // What the program wrote down of the keys it received.
  std::filesystem::path receivedFile() const { return scratch() / "typed.txt"; }
  std::string received() const {
    return std::filesystem::exists(receivedFile()) ? ReadBytes(receivedFile()) : std::string();
  }

  const std::vector<StoredNote> desk_ = {MonoNote(100, 100, "first", Lemon),
                                         MonoNote(300, 100, "second", Mint)};
  Child other_;
};

TEST_P(TypingBesideNotes, NoNoteIsAddedOrDeletedAndTheProgramReceivesTheWholeText) {
  const bool takesFocusBack = GetParam() == OtherProgram::TakesTheFocusBack;
  const Window program = startOtherProgram(takesFocusBack);
  ASSERT_NE(program, 0u);
  const std::vector<Window> notes = startNotes(desk_);
  ASSERT_EQ(notes.size(), desk_.size());
  Click(x(), InTheProgram.x, InTheProgram.y);
  ASSERT_TRUE(PollUntil([&] { return ActiveWindow(x()) == program; }, Patience));
  click(notes[0], OnText(PlaceOf(desk_[0]), 20, 10));
  ASSERT_EQ(awaitRing(notes[0], desk_[0], Ring::DottedFrame), Ring::DottedFrame);
  const std::string whole = std::string(Typed) + KeypadTyped;

  if (!takesFocusBack) {
    // The pointer goes to the program; the keys still go to the note, which does nothing with
    // them: its selection stays, and no note comes or goes.
    MovePointer(x(), InTheProgram.x, InTheProgram.y);
    typeEverything();
    expectNotesKept(notes);
    EXPECT_EQ(awaitRing(notes[0], desk_[0], Ring::DottedFrame), Ring::DottedFrame);
    EXPECT_EQ(received(), "");
    Click(x(), InTheProgram.x, InTheProgram.y);
    ASSERT_TRUE(PollUntil([&] { return ActiveWindow(x()) == program; }, Patience));
  } else {
    ASSERT_TRUE(PollUntil([&] { return ActiveWindow(x()) == program; }, Patience));
    MovePointer(x(), InTheProgram.x, InTheProgram.y);
  }
  typeEverything();
  EXPECT_TRUE(PollUntil([&] { return received() == whole; }, Patience))
      << "received \"" << received() << "\"";
  expectNotesKept(notes);

  // The store still holds the two notes as they were, and nothing else.
  lastRun().process().signal(SIGTERM);
  const auto status = lastRun().process().waitExit(Patience);
  ASSERT_TRUE(status) << "still running after SIGTERM";
  EXPECT_EQ(ReadStore(folders().store()), CanonicalStore({}, desk_));
}

INSTANTIATE_TEST_SUITE_P(Beside, TypingBesideNotes,
                         ::testing::Values(OtherProgram::LeavesTheFocus,
                                           OtherProgram::TakesTheFocusBack),
                         [](const auto& test) {
                           return test.param == OtherProgram::LeavesTheFocus
                                      ? std::string("ProgramLeavesTheFocus")
                                      : std::string("ProgramTakesTheFocusBack");
                         });

}  // namespace
}  // namespace driftleaf::e2e
