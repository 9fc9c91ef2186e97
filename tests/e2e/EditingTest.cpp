// Editing a note's text in place with real keys: a double-click enters edit mode, the note
// follows the text as it is typed, Tab and Shift+Insert do what a note asks of them, and leaving
// edit mode writes the store.
#include <X11/keysym.h>

#include <optional>
#include <string>
#include <vector>

#include "NoteDesk.h"
#include "harness/Await.h"
#include "harness/ClipboardOwner.h"
#include "harness/Input.h"
#include "harness/XRequests.h"

namespace driftleaf::e2e {
namespace {

constexpr std::uint32_t Lemon = 0x80FFFF;
constexpr Point Away{700, 790};  // the window manager's task bar

StoredNote MonoNote(int width, int height, const char* text) {
  return {.left = 200,
          .top = 200,
          .width = width,
          .height = height,
          .text = text,
          .color = Lemon,
          .fontName = Mono};
}

Rect At200(int width, int height) {
  return {200, 200, width, height};
}

class Editing : public NoteDeskTest {
 protected:
  // Starts the program over the one note and double-clicks its text; gives its window once the
  // note has taken the keyboard and the program has handled the double-click.
  Window startEditing(const StoredNote& note, LineEnd ends = LineEnd::CrLf) {
    const std::vector<Window> notes = startNotes({note}, {}, ends);
    if (notes.size() != 1 || notes[0] == None) {
      ADD_FAILURE() << "the note did not appear";
      return None;
    }
    const Point text = OnText(PlaceOf(note), 20, 8);
    DoubleClick(x(), text.x, text.y);
    EXPECT_TRUE(PollUntil([&] { return ActiveWindow(x()) == notes[0]; }, Patience))
        << "the note did not become the active window";
    EXPECT_TRUE(settled(notes[0]));
    return notes[0];
  }

  void type(Window note, std::string_view text) const {
    TypeText(x(), text);
    EXPECT_TRUE(settled(note));
  }
  void tap(Window note, KeySym key, Held held = Held::Nothing) const {
    TapKey(x(), key, held);
    EXPECT_TRUE(settled(note));
  }

  // The text file of the only note, once it holds `expected` (a save replaces it whole); none
  // while there is no such file, so that a missing file never passes for an empty one.
  std::optional<std::string> awaitText(const std::string& expected) const {
    const auto file = folders().store() / "0.dat";
    std::optional<std::string> now;
    PollUntil(
        [&] {
          now = std::filesystem::exists(file) ? std::optional(ReadBytes(file)) : std::nullopt;
          return now == expected;
        },
        Patience);
    return now;
  }
};

// Wider than its text and only one line high: a hover opens it to three lines, keeping the width.
const StoredNote& Wide() {
  static const StoredNote note = MonoNote(300, 23, "Buy milk\nand a dozen eggs, please\ncall Ann");
  return note;
}

TEST_F(Editing, ADoubleClickFitsTheNoteToItsWholeTextWithAllOfItSelected) {
  const std::vector<Window> notes = startNotes({Wide()});
  ASSERT_EQ(notes.size(), 1u);
  const Point text = OnText(PlaceOf(Wide()), 20, 8);
  MovePointer(x(), text.x, text.y);
  EXPECT_EQ(AwaitGeometry(x(), notes[0], At200(300, 57), Patience), At200(300, 57));

  DoubleClick(x(), text.x, text.y);
  // Its 24-character line: 24 x 9 + 2 + 8; three lines: 3 x 17 + 6.
  EXPECT_EQ(AwaitGeometry(x(), notes[0], At200(226, 57), Patience), At200(226, 57));
  ASSERT_TRUE(PollUntil([&] { return ActiveWindow(x()) == notes[0]; }, Patience));
  ASSERT_TRUE(settled(notes[0]));
  // A typed key replaces the whole text: the note fits one character, raised to the minimum.
  type(notes[0], "Z");
  EXPECT_EQ(AwaitGeometry(x(), notes[0], At200(30, 23), Patience), At200(30, 23));
}

TEST_F(Editing, TypingRefitsTheNoteAfterEveryKey) {
  const Window note = startEditing(MonoNote(100, 23, "ab"));
  ASSERT_NE(note, None);
  EXPECT_EQ(AwaitGeometry(x(), note, At200(30, 23), Patience), At200(30, 23));
  tap(note, XK_End);
  struct Keys {
    const char* typed;
    Rect fitted;
  };
  const Keys steps[] = {
      {"c", At200(37, 23)},     // "abc": 3 x 9 + 10
      {"d", At200(46, 23)},     // "abcd"
      {"\n", At200(46, 40)},    // a second, empty line: 2 x 17 + 6
      {"efgh", At200(46, 40)},  // as long as the first line
      {"i", At200(55, 40)},     // "efghi" is the widest now
      {"\n", At200(55, 57)},    // a third line
  };
  for (const Keys& step : steps) {
    SCOPED_TRACE(::testing::PrintToString(step.typed));
    type(note, step.typed);
    ASSERT_EQ(AwaitGeometry(x(), note, step.fitted, Patience), step.fitted);
  }
  tap(note, XK_Return, Held::Shift);  // a line like any other
  EXPECT_EQ(AwaitGeometry(x(), note, At200(55, 74), Patience), At200(55, 74));
}

struct TabCase {
  const char* name;
  std::vector<KeySym> before;  // keys pressed before Tab
  const char* text;            // after Tab and then "X"
  friend void PrintTo(const TabCase& c, std::ostream* out) { *out << c.name; }
};

class Tab : public Editing, public ::testing::WithParamInterface<TabCase> {};

TEST_P(Tab, InsertsFourSpacesAtTheCaretAndReplacesNoSelection) {
  const Window note = startEditing(MonoNote(100, 23, "abcdef"));
  ASSERT_NE(note, None);
  EXPECT_EQ(AwaitGeometry(x(), note, At200(64, 23), Patience), At200(64, 23));
  for (KeySym key : GetParam().before) {
    tap(note, key);
  }
  tap(note, XK_Tab);
  EXPECT_EQ(AwaitGeometry(x(), note, At200(100, 23), Patience), At200(100, 23));  // 10 characters
  type(note, "X");
  EXPECT_EQ(AwaitGeometry(x(), note, At200(109, 23), Patience), At200(109, 23));
  tap(note, XK_Escape);
  EXPECT_EQ(awaitText(GetParam().text), GetParam().text);
}

// With the whole text selected (as a double-click leaves it) the spaces go in at its end and
// the caret four characters after its start.
INSTANTIATE_TEST_SUITE_P(Caret, Tab,
                         ::testing::Values(TabCase{"AfterTheThirdCharacter",
                                                   {XK_Home, XK_Right, XK_Right, XK_Right},
                                                   "abc    Xdef"},
                                           TabCase{"WithTheWholeTextSelected", {}, "abcdXef    "}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(Editing, ShiftInsertPastesTheClipboardExactlyOnce) {
  const ClipboardOwner clipboard(session().display(), "pasted\nclip text here");
  const Window note = startEditing(MonoNote(100, 23, "ab"));
  ASSERT_NE(note, None);
  tap(note, XK_End);
  tap(note, XK_Insert, Held::Shift);
  // "abpasted" and "clip text here": 14 x 9 + 10 wide, two lines high. A second paste would make
  // three lines.
  EXPECT_EQ(AwaitGeometry(x(), note, At200(136, 40), Patience), At200(136, 40));
  tap(note, XK_Escape);
  EXPECT_EQ(awaitText("abpasted\r\nclip text here"), "abpasted\r\nclip text here");
}

enum class Leave { Escape, ClickOnAnotherWindow };

struct LeaveCase {
  const char* name;
  const char* typed;  // at the end of the text
  Leave leave;
  Rect after;
  friend void PrintTo(const LeaveCase& c, std::ostream* out) { *out << c.name; }
};

class LeavingEditMode : public Editing, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(LeavingEditMode, WritesTheStoreAndFoldsBackUnlessTheTextChanged) {
  const LeaveCase& c = GetParam();
  const StoredNote before = MonoNote(100, 23, "Buy milk\nand a dozen eggs, please\ncall Ann");
  const ForeignWindow ordinary(session().display(), Rect{700, 300, 300, 200}, 0x808080);
  ASSERT_TRUE(ordinary.waitViewable(x(), Patience));
  // Written with LF line ends: the program's save makes them CR LF, so the bytes show a save.
  const Window note = startEditing(before, LineEnd::Lf);
  ASSERT_NE(note, None);
  EXPECT_EQ(AwaitGeometry(x(), note, At200(226, 57), Patience), At200(226, 57));
  tap(note, XK_End, Held::Ctrl);
  type(note, c.typed);

  if (c.leave == Leave::Escape) {
    MovePointer(x(), Away.x, Away.y);  // no hover over the note when it folds
    tap(note, XK_Escape);
  } else {
    const auto client = RootGeometry(x(), ordinary.id());
    ASSERT_TRUE(client);
    Click(x(), client->x + client->width / 2, client->y + client->height / 2);
  }
  EXPECT_EQ(AwaitGeometry(x(), note, c.after, Patience), c.after);

  StoredNote written = before;
  written.text += c.typed;
  written.width = c.after.width;
  written.height = c.after.height;
  const FolderContents expected = CanonicalStore({}, {written});
  EXPECT_TRUE(PollUntil([&] { return ReadStore(folders().store()) == expected; }, Patience));
  EXPECT_EQ(ReadStore(folders().store()), expected);
  EXPECT_TRUE(
      PollUntil([&] { return std::ranges::count(WmStates(x(), note), "_NET_WM_STATE_BELOW") == 1; },
                Patience))
      << "not back in its band: " << ::testing::PrintToString(WmStates(x(), note));
}

// The note was 100 x 23 before the pointer opened it; "call Ann!" is shorter than its widest
// line, so a changed text keeps the fitted 226 x 57.
INSTANTIATE_TEST_SUITE_P(
    Ways, LeavingEditMode,
    ::testing::Values(LeaveCase{"EscapeWithTheTextUnchanged", "", Leave::Escape, At200(100, 23)},
                      LeaveCase{"EscapeAfterTyping", "!", Leave::Escape, At200(226, 57)},
                      LeaveCase{"ClickOnAnotherProgramsWindow", "!", Leave::ClickOnAnotherWindow,
                                At200(226, 57)}),
    [](const auto& test) { return std::string(test.param.name); });

// Between editing sessions the note's text rests outside the editor; each session finds it as
// the last one left it, and Ctrl+Z still takes back the last change of an earlier session.
TEST_F(Editing, EachEditingSessionFindsTheTextAndItsUndoWhereTheLastLeftThem) {
  const ForeignWindow ordinary(session().display(), Rect{700, 300, 300, 200}, 0x808080);
  ASSERT_TRUE(ordinary.waitViewable(x(), Patience));
  const StoredNote note = MonoNote(100, 23, "first");
  const Window window = startEditing(note);
  ASSERT_NE(window, None);
  tap(window, XK_End);
  type(window, " second");
  tap(window, XK_Escape);
  EXPECT_EQ(awaitText("first second"), "first second");

  const Point text = OnText(PlaceOf(note), 20, 8);
  DoubleClick(x(), text.x, text.y);
  ASSERT_TRUE(PollUntil([&] { return ActiveWindow(x()) == window; }, Patience));
  ASSERT_TRUE(settled(window));
  tap(window, XK_Home);
  type(window, "zero ");
  const auto client = RootGeometry(x(), ordinary.id());
  ASSERT_TRUE(client);
  Click(x(), client->x + client->width / 2, client->y + client->height / 2);
  EXPECT_EQ(awaitText("zero first second"), "zero first second");

  DoubleClick(x(), text.x, text.y);
  ASSERT_TRUE(PollUntil([&] { return ActiveWindow(x()) == window; }, Patience));
  ASSERT_TRUE(settled(window));
  tap(window, XK_Z, Held::Ctrl);
  tap(window, XK_Escape);
  EXPECT_EQ(awaitText("first second"), "first second");
}

}  // namespace
}  // namespace driftleaf::e2e
