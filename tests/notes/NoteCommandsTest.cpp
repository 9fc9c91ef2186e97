// The note commands: Add New Note and the focus sink's keys, the deletes and the tray's undo,
// Always on Top, and the dialog commands for one note and for the selection.

#include <string>
#include <vector>

#include "NoteMenuFixture.h"

namespace driftleaf::testing {
namespace {

constexpr std::int32_t LH = 17;  // the fake's cell height for the default font

class NoteCommandsTest : public NoteMenuTest {
 protected:
  void key(Note& n, std::uint16_t code) {
    std::uint16_t k = code;
    window(n).events().sinkKeyDown(k, {});
  }
  void trayUndo() {
    menus().answers.push_back("undo");
    platform.trayImpl.events->trayMouse(WM_RBUTTONDOWN);
  }
  // Opens the note on hover, as the pointer resting on its text does.
  void hover(Note& n) {
    pointAt(n, 5, 5);
    window(n).events().textMouseMove(5, 5);
    ASSERT_TRUE(n.Unfolded);
  }
};

TEST_F(NoteCommandsTest, DeletingAThenBTheTraysUndoBringsBackOnlyBSelected) {
  Note& a = noteAt(100, 100);
  Note& b = noteAt(300, 100);
  select(a);
  rightPress(a, "deleteNote");
  EXPECT_TRUE(a.Deleted);
  EXPECT_FALSE(a.window().visible());
  EXPECT_FALSE(a.selected());
  EXPECT_EQ(program.selection.count(), 0);
  rightPress(b, "deleteNote");
  EXPECT_EQ(program.UndoList, (std::vector<Note*>{&b}));
  EXPECT_EQ(alarms.planBuilds, 2);

  trayUndo();
  EXPECT_TRUE(b.window().visible());
  EXPECT_TRUE(b.selected() && !b.Deleted);
  EXPECT_EQ(program.selection.count(), 1);
  EXPECT_FALSE(a.window().visible());  // hidden for good
  EXPECT_TRUE(a.Deleted);
  EXPECT_EQ(alarms.planBuilds, 3);
  // The store read back: the note deleted for good is gone, the other is there.
  controller.exitProgram();
  EXPECT_EQ(storeFile("list.dat").substr(0, 19), "2.0\r\nenglish.lng\r\n1");
}

TEST_F(NoteCommandsTest, TheDeleteKeyDeletesTheSelectionAndWithNoneKeepsTheLastDelete) {
  Note& focused = noteAt(100, 100);
  Note& a = noteAt(300, 100);
  Note& b = noteAt(500, 100);
  select(a);
  select(b);
  hover(a);  // open on hover and following the pointer
  key(focused, VK_DELETE);
  EXPECT_FALSE(focused.Deleted);
  EXPECT_TRUE(a.Deleted && b.Deleted);
  EXPECT_FALSE(a.window().visible() || b.window().visible());
  EXPECT_EQ(window(a).capture(), Capture::None);
  EXPECT_FALSE(a.Unfolded);
  EXPECT_EQ(a.window().height(), 23);
  EXPECT_EQ(program.selection.count(), 0);
  ASSERT_EQ(program.UndoList.size(), 2u);
  EXPECT_EQ(alarms.planBuilds, 1);

  // A second press (or the key's repeat) with nothing selected changes nothing.
  key(focused, VK_DELETE);
  key(focused, VK_DELETE);
  EXPECT_EQ(program.UndoList.size(), 2u);
  EXPECT_EQ(alarms.planBuilds, 1);
  trayUndo();
  EXPECT_TRUE(a.window().visible() && b.window().visible());
  EXPECT_EQ(program.selection.count(), 2);
}

TEST_F(NoteCommandsTest, InsertAddsANoteInEditModeAndTheOldNoteFoldsAndLetsThePointerGo) {
  Note& n = noteAt(100, 100, "one\r\ntwo");
  hover(n);
  key(n, VK_INSERT);
  ASSERT_EQ(program.Notes.size(), 2u);
  Note& added = *program.Notes.back();
  EXPECT_TRUE(added.Editing && added.selected());
  EXPECT_EQ(program.NoteList.front(), &added);
  EXPECT_FALSE(n.Unfolded || n.Editing || n.InCommand);
  EXPECT_EQ(n.window().height(), 23);
  EXPECT_EQ(window(n).capture(), Capture::None);
  EXPECT_FALSE(topmost(n));
  EXPECT_EQ(n.ZOrderAfter, HWND_BOTTOM);
  std::uint16_t other = 'A';
  window(n).events().sinkKeyDown(other, {});
  EXPECT_EQ(program.Notes.size(), 2u);
}

TEST_F(NoteCommandsTest, AlwaysOnTopChangesTheBandAtOnceAndFoldsOnlyANoteOpenOnHover) {
  const struct {
    const char* what;
    bool hovered, editing;
    std::int32_t heightAfter;
  } cases[] = {
      {"folded, never opened", false, false, 23},
      {"open on hover", true, false, 23},
      {"in edit mode", false, true, 3 * LH + 6},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Note& n = noteAt(100, 100, "first\r\nsecond\r\nthird");
    if (c.hovered)
      hover(n);
    if (c.editing)
      n.edit();
    const std::int32_t height = n.window().height();
    n.toggleAlwaysOnTop();
    EXPECT_TRUE(n.OnTopChecked && n.EditMenuOnTopChecked);
    EXPECT_EQ(n.ZOrderAfter, HWND_TOPMOST);
    EXPECT_TRUE(topmost(n));
    EXPECT_EQ(n.window().height(), c.hovered ? 23 : height);
    EXPECT_EQ(n.Editing, c.editing);
    EXPECT_FALSE(n.Unfolded || n.InCommand || n.PopupShown);
    n.toggleAlwaysOnTop();
    EXPECT_FALSE(n.OnTopChecked || n.EditMenuOnTopChecked);
    EXPECT_FALSE(topmost(n));
    EXPECT_EQ(platform.desktopImpl.stack().back(), &n.window());  // the bottom of the stack
    EXPECT_EQ(n.window().height(), c.heightAfter);
    EXPECT_EQ(n.Editing, c.editing);
    if (c.editing)
      n.leaveEditing();
  }
}

TEST_F(NoteCommandsTest, TheNoteMenusTickShowsAlwaysOnTop) {
  Note& n = noteAt(100, 100);
  rightPress(n, "alwaysOnTop");
  rightPress(n);
  EXPECT_TRUE(menus().lastItem("alwaysOnTop").checked);
  n.edit();
  rightPress(n, "editAlwaysOnTop");
  EXPECT_FALSE(menus().lastItem("editAlwaysOnTop").checked == n.EditMenuOnTopChecked);
  EXPECT_FALSE(n.EditMenuOnTopChecked);
}

// While the dialog shows, the note is out of the topmost band and the other open notes have
// folded; the tray menu opens nothing; afterwards a note still open on hover is topmost and
// follows the pointer again.
TEST_F(NoteCommandsTest, TheBackgroundColourDialogChangesOnlyThisNote) {
  Note& n = noteAt(100, 100, "one\r\ntwo");
  Note& other = noteAt(300, 100, "x\r\ny");
  hover(other);
  hover(n);
  other.Unfolded = true;  // as if still open
  n.window().setColour(0x80FFFF);
  dialogs().colourAnswers.push_back(0x123456);
  dialogs().whileOpen = [&] {
    EXPECT_TRUE(n.InCommand);
    EXPECT_FALSE(topmost(n));
    EXPECT_FALSE(other.Unfolded);
    EXPECT_EQ(window(n).capture(), Capture::None);
    menus().shown.clear();
    platform.trayImpl.events->trayMouse(WM_RBUTTONDOWN);
    EXPECT_TRUE(menus().shown.empty()) << "the tray menu opened over the dialog";
  };
  n.chooseColour();
  EXPECT_EQ(dialogs().colourPresets, (std::vector<Colour>{0x80FFFF}));
  EXPECT_EQ(n.window().colour(), 0x123456u);
  EXPECT_NE(other.window().colour(), 0x123456u);
  EXPECT_FALSE(n.InCommand || program.NoteDialogOpen);
  EXPECT_TRUE(n.Unfolded && topmost(n));
  EXPECT_EQ(window(n).capture(), Capture::Text);

  dialogs().whileOpen = nullptr;
  n.chooseColour();  // cancelled
  EXPECT_EQ(n.window().colour(), 0x123456u);
  EXPECT_TRUE(topmost(n));
  menus().shown.clear();
  platform.trayImpl.events->trayMouse(WM_RBUTTONDOWN);
  EXPECT_EQ(menus().shown.size(), 1u);
}

TEST_F(NoteCommandsTest, TheFontDialogKeepsThePixelHeightUnlessTheSizeIsChanged) {
  Note& n = noteAt(100, 100);
  const struct {
    std::int32_t height;
    std::int32_t points;  // as the dialog shows it
    std::int32_t chosenPoints;
    std::int32_t heightAfter;
  } cases[] = {
      {-14, 11, 11, -14},  // 10.5 points: shown as 11, and kept at 14 pixels
      {16, 12, 12, 16},    // a cell height has no exact size in points
      {-15, 11, 14, -19},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.height);
    FontSpec font = n.textControl().font();
    font.height = c.height;
    n.textControl().setFont(font);
    dialogs().fontAnswers.push_back(
        FontChoice{"Liberation Mono", c.chosenPoints, 0, StyleBold, 0x0000FF});
    n.chooseFont();
    EXPECT_EQ(dialogs().fontPresets.back().pointSize, c.points);
    EXPECT_EQ(dialogs().fontPresets.back().name, font.name);
    const FontSpec after = n.textControl().font();
    EXPECT_EQ(after, (FontSpec{"Liberation Mono", c.heightAfter, 0x0000FF, 0, StyleBold}));
  }
  dialogs().fontAnswers.push_back(std::nullopt);
  const FontSpec before = n.textControl().font();
  n.chooseFont();
  EXPECT_EQ(n.textControl().font(), before);
}

// Two notes selected, a third right-clicked: the selection menu's commands act on the two
// selected when the command began (switching programs meanwhile clears the selection), skip one
// deleted meanwhile, and are preset from the clicked note.
TEST_F(NoteCommandsTest, TheSelectionCommandsActOnTheSelectedNotesPresetFromTheClickedOne) {
  Note& clicked = noteAt(100, 100);
  Note& a = noteAt(300, 100);
  Note& b = noteAt(500, 100);
  Note& c = noteAt(700, 100);
  select(a);
  select(b);
  select(c);
  clicked.window().setColour(0x0000FF);
  FontSpec clickedFont = clicked.textControl().font();
  clickedFont.height = -14;
  clicked.textControl().setFont(clickedFont);
  const FontSpec aFont = a.textControl().font();
  dialogs().whileOpen = [&] {
    controller.applicationDeactivated();  // another program was activated
    c.Deleted = true;
  };
  dialogs().colourAnswers.push_back(0x00FF00);
  rightPress(clicked, "selectionColour");
  EXPECT_EQ(dialogs().colourPresets, (std::vector<Colour>{0x0000FF}));
  EXPECT_EQ(a.window().colour(), 0x00FF00u);
  EXPECT_EQ(b.window().colour(), 0x00FF00u);
  EXPECT_NE(c.window().colour(), 0x00FF00u);
  EXPECT_EQ(clicked.window().colour(), 0x0000FFu);

  c.Deleted = false;
  dialogs().whileOpen = nullptr;
  for (Note* n : {&a, &b, &c})
    select(*n);
  dialogs().fontAnswers.push_back(FontChoice{"Liberation Serif", 11, 1, StyleItalic, 0x102030});
  rightPress(clicked, "selectionFont");
  EXPECT_EQ(dialogs().fontPresets.back().pointSize, 11);
  for (Note* n : {&a, &b, &c})
    EXPECT_EQ(n->textControl().font(),
              (FontSpec{"Liberation Serif", -14, 0x102030, 1, StyleItalic}));
  EXPECT_NE(clicked.textControl().font().name, "Liberation Serif");
  EXPECT_NE(a.textControl().font(), aFont);
  // The store read back holds the new colours and fonts.
  controller.exitProgram();
  EXPECT_NE(storeFile("list.dat").find("Liberation Serif"), std::string::npos);
}

TEST_F(NoteCommandsTest, TheAlarmDialogStoresTheRuleOnOkAndCancelChangesNothing) {
  Note& n = noteAt(100, 100);
  n.Alarm.Kind = 1;
  n.Alarm.Hour = 7;
  const AlarmRule before = n.Alarm;
  alarms.stored.Kind = 4;
  alarms.stored.Minute = 30;
  alarms.stored.WeekDays = {{0}, {4}};

  dialogs().whileOpen = [&] { EXPECT_TRUE(program.NoteDialogOpen && n.InCommand); };
  rightPress(n, "alarm");  // no answer: Cancel
  EXPECT_EQ(dialogs().alarmDialog->shows, 1);
  ASSERT_EQ(alarms.loaded.size(), 1u);
  EXPECT_EQ(alarms.loaded.front(), before);
  EXPECT_EQ(n.Alarm, before);
  EXPECT_EQ(alarms.planBuilds, 0);

  dialogs().alarmDialog->uses.push_back([](fake::FakeAlarmDialog&) { return true; });
  rightPress(n, "alarm");
  EXPECT_EQ(n.Alarm, alarms.stored);
  EXPECT_EQ(alarms.planBuilds, 1);
  EXPECT_FALSE(program.NoteDialogOpen || n.InCommand);
}

}  // namespace
}  // namespace driftleaf::testing
