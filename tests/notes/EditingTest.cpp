// Edit mode: entering and leaving it, the keys, the refit on every change, the edit commands.

#include <string>

#include "Fixture.h"
#include "notes/NoteList.h"

namespace driftleaf::testing {
namespace {

constexpr std::int32_t LH = 17;  // the fake's cell height for the default font
constexpr std::int32_t CW = fake::FakeMetrics::CharWidth;

class EditingTest : public ProgramTest {
 protected:
  void SetUp() override {
    start();
    Note& n = AddNewNote(program);
    n.Editing = false;
    note_ = &n;
    w().text().setText("first line\r\nsecond");
    w().setLeft(50);
    w().setTop(60);
    w().setWidth(40);
    w().setHeight(LH + 6);
    n.ZOrderAfter = HWND_BOTTOM;
  }
  Note& n() { return *note_; }
  fake::FakeNoteWindow& w() { return platform.window(0); }
  fake::FakeTextControl& textControl() { return w().text(); }
  Point size() { return {w().width(), w().height()}; }
  // One keystroke as the control sees it: the key down, the character (unless the key was
  // kept from the control), the control's own typing, the key up.
  void press(std::uint16_t key, char character = 0, ShiftState shift = {}) {
    w().events().textKeyDown(key, shift);
    if (key != 0 && character != 0) {
      w().events().textKeyPress(character);
      if (character != 0) {
        textControl().type(character == '\r' ? std::string("\r\n") : std::string(1, character));
      }
    }
    w().events().textKeyUp(key, shift);
  }

  Note* note_ = nullptr;
};

TEST_F(EditingTest, ADoubleClickEntersEditModeWithTheWholeTextSelected) {
  textControl().setModified(true);
  w().events().textDoubleClick();
  EXPECT_TRUE(n().Editing);
  EXPECT_EQ(size(), (Point{10 * CW + 10, 2 * LH + 6}));
  EXPECT_EQ((std::array{textControl().selStart, textControl().selEnd}),
            (std::array{0, textControl().length()}));
  EXPECT_EQ(platform.focused, std::make_pair<const NoteWindow*>(&w(), true));
  EXPECT_EQ(textControl().cursor, CursorShape::IBeam);
  EXPECT_EQ(n().ZOrderAfter, HWND_TOPMOST);
  EXPECT_FALSE(textControl().modified());
  EXPECT_EQ((Point{n().SavedWidth, n().SavedHeight}), (Point{40, LH + 6}));
}

TEST_F(EditingTest, EscapeWithoutChangesReturnsAHoverOpenedNoteToItsFoldedSizeAndSaves) {
  w().events().textMouseMove(2, 2);  // opens on hover
  ASSERT_TRUE(n().Unfolded);
  w().events().textDoubleClick();
  EXPECT_FALSE(n().Unfolded);
  press(VK_ESCAPE);
  EXPECT_FALSE(n().Editing);
  EXPECT_EQ(size(), (Point{40, LH + 6}));
  EXPECT_EQ(storeFile("0.dat"), "first line\r\nsecond");
  EXPECT_EQ(platform.focused, std::make_pair<const NoteWindow*>(&w(), false));
  EXPECT_FALSE(platform.desktopImpl.topmost(&w()));
  EXPECT_EQ(textControl().cursor, CursorShape::Arrow);
}

// The save that ends editing fails: the failure is reported once, after the note has left edit
// mode, so the focus moving to the box that reports it ends nothing again; the text is kept and
// written by the next save.
TEST_F(EditingTest, AFailedSaveWhenEditingEndsLeavesEditModeAndIsReportedOnce) {
  w().events().textDoubleClick();
  textControl().setText("typed");
  textControl().setModified(true);
  files().failOn(fake::FakeFileSystem::Op::Write);
  EXPECT_THROW(press(VK_ESCAPE), UserError);
  EXPECT_FALSE(n().Editing);
  EXPECT_EQ(textControl().cursor, CursorShape::Arrow);
  EXPECT_EQ((std::array{textControl().selStart, textControl().selEnd}), (std::array{0, 0}));
  const int writes = files().writes();
  EXPECT_NO_THROW(n().deactivated());
  EXPECT_EQ(files().writes(), writes);
  program.host->saveNotes(IndexFileName);
  EXPECT_EQ(storeFile("0.dat"), "typed");
}

TEST_F(EditingTest, TypingRefitsTheNoteAndEscapeKeepsTheNewSize) {
  w().events().textDoubleClick();
  textControl().setSelection(textControl().length(), textControl().length());
  for (const char c : std::string(", and more"))
    press(static_cast<std::uint16_t>(std::toupper(c)), c);
  EXPECT_EQ(size(), (Point{16 * CW + 10, 2 * LH + 6}));
  EXPECT_EQ(textControl().selStart, textControl().length());  // the caret where typing left it
  press(VK_RETURN, '\r');
  EXPECT_EQ(w().height(), 3 * LH + 6);
  const int scrolls = textControl().caretScrolls;
  press(VK_ESCAPE);
  EXPECT_EQ(size(), (Point{16 * CW + 10, 3 * LH + 6}));
  EXPECT_EQ((std::array{textControl().selStart, textControl().selEnd}), (std::array{0, 0}));
  EXPECT_GT(textControl().caretScrolls, scrolls);
  EXPECT_EQ(storeFile("0.dat"), "first line\r\nsecond, and more\r\n");
}

TEST_F(EditingTest, TabInsertsFourSpacesAtTheCaretWithoutReplacingASelection) {
  const struct {
    const char* text;
    std::int32_t selStart, selEnd;
    const char* result;
    std::int32_t caret;
  } cases[] = {
      {"abcdef", 3, 3, "abc    def", 7},
      {"abcdef", 1, 4, "abcd    ef", 5},
      {"x\r\nabcdef", 6, 6, "x\r\nabc    def", 10},   // the caret's own line
      {"é\r\nüb", 4, 4, "é\r\nü    b", 8},            // columns count characters
      {"\U0001F600ab", 2, 2, "\U0001F600    ab", 6},  // beyond the BMP: two code units
  };
  w().events().textDoubleClick();
  for (const auto& c : cases) {
    textControl().setText(c.text);
    textControl().setSelection(c.selStart, c.selEnd);
    press(VK_TAB, '\t');
    EXPECT_EQ(textControl().text(), c.result);
    EXPECT_EQ((std::array{textControl().selStart, textControl().selEnd}),
              (std::array{c.caret, c.caret}));
  }
}

TEST_F(EditingTest, ShiftInsertPastesOnceAndTheNoteGrows) {
  w().events().textDoubleClick();
  platform.systemImpl.clipboard = "a pasted line\r\nand another";
  textControl().setSelection(0, 0);
  std::uint16_t key = VK_INSERT;
  w().events().textKeyDown(key, {.shift = true});
  EXPECT_EQ(key, 0);  // kept from the control, which would paste a second time
  EXPECT_EQ(textControl().text(), "a pasted line\r\nand anotherfirst line\r\nsecond");
  EXPECT_EQ(w().height(), 3 * LH + 6);
  EXPECT_EQ((std::array{textControl().selStart, textControl().selEnd}), (std::array{26, 26}));
}

TEST_F(EditingTest, CtrlASelectsAllAndOnlyPlainKeysSuspendPainting) {
  w().events().textDoubleClick();
  textControl().setSelection(2, 2);
  for (const ShiftState shift :
       {ShiftState{.ctrl = true}, ShiftState{.shift = true, .ctrl = true}}) {
    std::uint16_t key = 'A';
    w().events().textKeyDown(key, shift);
    EXPECT_EQ(key, 'A');  // still reaches the control
    EXPECT_EQ((std::array{textControl().selStart, textControl().selEnd}),
              (std::array{0, textControl().length()}));
    EXPECT_TRUE(textControl().painting);
  }
  for (const std::uint16_t key : {VK_BACK, VK_DELETE, VK_LEFT, VK_UP, VK_RIGHT, VK_DOWN, VK_HOME,
                                  VK_END, VK_PRIOR, VK_NEXT, VK_SHIFT, VK_CONTROL, VK_MENU}) {
    std::uint16_t k = key;
    w().events().textKeyDown(k, {});
    EXPECT_TRUE(textControl().painting) << key;
  }
  std::uint16_t alt = 'X';
  w().events().textKeyDown(alt, {.alt = true});
  EXPECT_TRUE(textControl().painting);
  // A letter suspends painting until its change has refit the note; the key's release resumes.
  const int repaints = w().repaints();
  press('Q', 'q');
  EXPECT_EQ(textControl().paintingAtChange.back(), false);
  EXPECT_TRUE(textControl().painting);
  EXPECT_EQ(w().repaints(), repaints + 1);
  std::uint16_t f5 = 116;
  w().events().textKeyDown(f5, {});  // a key that changes nothing: its release resumes
  EXPECT_FALSE(textControl().painting);
  w().events().textKeyUp(f5, {});
  EXPECT_TRUE(textControl().painting);
}

TEST_F(EditingTest, AChangeLeavesTheCaretAtTheFormerSelectionStart) {
  w().events().textDoubleClick();
  textControl().setSelection(6, 10);
  textControl().type("X");  // replaces "line"; the control leaves the caret after it
  EXPECT_EQ(textControl().text(), "first X\r\nsecond");
  EXPECT_EQ((std::array{textControl().selStart, textControl().selEnd}), (std::array{7, 7}));
  textControl().setSelection(2, 5);
  n().paste();  // with nothing on the clipboard: the steps after the paste still run
  EXPECT_EQ((std::array{textControl().selStart, textControl().selEnd}), (std::array{2, 2}));
}

TEST_F(EditingTest, TheEditMenuEnablesWhatCanBeDone) {
  w().events().textDoubleClick();
  textControl().setSelection(3, 3);
  platform.systemImpl.clipboard = "clip";
  n().updateEditMenu();
  EXPECT_FALSE(n().cutAllowed() || n().copyAllowed() || n().deleteAllowed());
  EXPECT_TRUE(n().pasteAllowed());
  EXPECT_FALSE(n().undoAllowed());
  textControl().type("z");
  textControl().setSelection(0, 2);
  platform.systemImpl.clipboardReadable = false;
  n().updateEditMenu();
  EXPECT_TRUE(n().cutAllowed() && n().copyAllowed() && n().deleteAllowed());
  EXPECT_FALSE(n().pasteAllowed());
  EXPECT_TRUE(n().undoAllowed());
}

TEST_F(EditingTest, TheEditCommandsWorkOnTheSelection) {
  w().events().textDoubleClick();
  n().InCommand = true;
  textControl().setSelection(0, 6);
  n().cut();
  EXPECT_EQ(textControl().text(), "line\r\nsecond");
  EXPECT_EQ(platform.systemImpl.clipboard, "first ");
  EXPECT_FALSE(n().InCommand);
  n().undo();
  EXPECT_EQ(textControl().text(), "first line\r\nsecond");
  n().undo();  // one step: undoing again takes the undo back
  EXPECT_EQ(textControl().text(), "line\r\nsecond");
  n().selectAll();
  n().copy();
  EXPECT_EQ(platform.systemImpl.clipboard, "line\r\nsecond");
  n().deleteText();
  EXPECT_EQ(textControl().text(), "");
  EXPECT_EQ(size(), (Point{30, LH + 6}));
}

TEST_F(EditingTest, EditingThatEndsWhileExitingSavesWithoutRestacking) {
  w().events().textDoubleClick();
  textControl().type("last words");
  controller.tickTimer().stop();
  const int batches = platform.desktopImpl.batches();
  w().events().deactivated();
  EXPECT_FALSE(n().Editing);
  EXPECT_EQ(storeFile("0.dat"), "last words");
  EXPECT_EQ(platform.desktopImpl.batches(), batches);
}

TEST_F(EditingTest, TextChangesBeforeTheStoreIsReadAreNotHandled) {
  program.NotesLoaded = false;
  textControl().setText("a much longer text than the note is wide");
  EXPECT_EQ(size(), (Point{40, LH + 6}));
}

}  // namespace
}  // namespace driftleaf::testing
