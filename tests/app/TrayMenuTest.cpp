// The tray icon's callback and the tray menu: what opens it, what it shows, and the commands
// that need no dialog.

#include <algorithm>
#include <tuple>
#include <vector>

#include "TrayFixture.h"
#include "notes/NoteList.h"

namespace driftleaf::testing {
namespace {

// Sends mouse messages to the tray's events and reads back the menus that the fake recorded, then
// the program's notes, settings and store. A recorded menu shows the state at its press, so a test
// opens another one to see what a command changed, such as a tick or a greyed item. deleteNotes()
// prepares the state that undo works from, without going through a delete command. Two tests
// depend on order around the start: one puts the language file in place before the program starts,
// the other releases the first controller before a second one starts on the same platform.
class TrayMenuTest : public TrayTest {
 protected:
  // Hides the notes as a delete of them does, keeping them in the undo list.
  void deleteNotes(const std::vector<Note*>& notes) {
    // Deselects every note, not just the deleted ones, so that a selection counted after an undo
    // comes from the restored notes alone.
    for (Note* n : program.NoteList)
      program.selection.deselect(*n);
    for (Note* n : notes) {
      n->Deleted = true;
      n->window().hide();
    }
    // Replaces the list instead of adding to it: only the notes of the latest call can be brought
    // back.
    program.UndoList = notes;
  }
};

TEST_F(TrayMenuTest, OnlyARightPressOpensTheMenuAndNotWhileATrayDialogIsOpen) {
  const std::uint32_t messages[] = {WM_MOUSEMOVE,     WM_LBUTTONDOWN, WM_LBUTTONUP,
                                    WM_LBUTTONDBLCLK, WM_RBUTTONDOWN, WM_RBUTTONUP};
  platform.desktopImpl.cursor = {1200, 790};
  for (const bool dialogOpen : {false, true}) {
    for (const std::uint32_t message : messages) {
      SCOPED_TRACE(::testing::Message() << "message 0x" << std::hex << message << std::dec
                                        << ", dialog open " << dialogOpen);
      menus().shown.clear();
      // Set by hand, so the flag alone is tested, with no dialog involved.
      controller.DialogOpen = dialogOpen;
      platform.trayImpl.events->trayMouse(message);
      // True for one of the twelve combinations: the right button going down with no dialog open.
      // Its release opens nothing.
      const bool opens = message == WM_RBUTTONDOWN && !dialogOpen;
      // ASSERT, because the first entry is read next.
      ASSERT_EQ(menus().shown.size(), opens ? 1u : 0u);
      if (opens) {
        EXPECT_EQ(menus().shown[0].at, (Point{1200, 790}));
      }
      // Neither an ignored message nor a dismissed menu may change the flag.
      EXPECT_EQ(controller.DialogOpen, dialogOpen);
    }
  }
  EXPECT_TRUE(platform.windows.empty());  // nothing was chosen, nothing happened
  EXPECT_EQ(files().writes(), 0);
}

TEST_F(TrayMenuTest, TheMenuShowsItsItemsInOrderWithCaptionsFromTheTableAndGlyphs) {
  choose("");
  using Row = std::tuple<std::string, std::string, int>;  // name, caption, glyph
  std::vector<Row> shown;
  // Separators are listed as "-", so the comparison covers where they stand as well as the
  // commands.
  for (const MenuItem& item : menus().shown.at(0).items)
    shown.emplace_back(item.separator ? "-" : item.name, item.caption, item.glyph);
  // -1 means no glyph: the separators have none, nor does the grid item, which shows a tick
  // instead.
  const std::vector<Row> expected = {
      {"addNote", "Add New Note", 0},
      {"undo", "Undo:Delete", 5},
      {"-", "", -1},
      {"snapToGrid", "Snap to Grid", -1},
      {"-", "", -1},
      {"colour", "Background Color for New Notes...", 1},
      {"font", "Font for New Notes...", 2},
      {"language", "Language...", 13},
      {"-", "", -1},
      {"about", "About...", 11},
      {"help", "Help", 3},
      {"-", "", -1},
      {"exit", "Exit", 4},
  };
  EXPECT_EQ(shown, expected);
  for (const MenuItem& item : menus().shown[0].items) {
    EXPECT_TRUE(item.visible);
    EXPECT_TRUE(item.keyLabel.empty());
    EXPECT_TRUE(item.items.empty());
  }
}

// Built on ProgramTest because TrayTest starts the program in SetUp, before a test could put its
// language file in place.
class TrayMenuStartTest : public ProgramTest {};

TEST_F(TrayMenuStartTest, TheStoresLanguageCaptionsTheMenuFromTheStart) {
  installStore("three-notes");
  // Row 7 is present but empty, unlike the help caption, which has no row. The first blanks its
  // item, the second keeps the built-in text.
  files().put("english.lng", "2=Neue Notiz\r\n59=Am Raster ausrichten\r\n7=\r\n");
  start();
  // Looks into the controller's own menu, so the captions must be right before any press.
  EXPECT_EQ(FindMenuItem(controller.TrayMenu, "addNote")->caption, "Neue Notiz");
  EXPECT_EQ(FindMenuItem(controller.TrayMenu, "snapToGrid")->caption, "Am Raster ausrichten");
  EXPECT_EQ(FindMenuItem(controller.TrayMenu, "exit")->caption, "");  // an empty row stands
  EXPECT_EQ(FindMenuItem(controller.TrayMenu, "help")->caption, "Help");
}

TEST_F(TrayMenuTest, UndoDeleteIsGreyedUntilANoteCanBeBroughtBackAndRestoresThemSelected) {
  choose("");
  EXPECT_FALSE(menus().lastItem("undo").enabled);

  Note& a = AddNewNote(program);
  Note& b = AddNewNote(program);
  // Stays undeleted, to show that undo restores only what is in the undo list and does not select
  // other notes.
  Note& kept = AddNewNote(program);
  deleteNotes({&b, &a});
  choose("");
  EXPECT_TRUE(menus().lastItem("undo").enabled);

  choose("undo");
  EXPECT_TRUE(program.UndoList.empty());
  for (Note* n : {&a, &b}) {
    EXPECT_FALSE(n->Deleted);
    EXPECT_TRUE(n->selected());
    EXPECT_TRUE(n->window().visible());
  }
  EXPECT_FALSE(kept.Deleted);
  // Exactly a and b: the third note was deselected by deleteNotes() and must stay so.
  EXPECT_EQ(program.selection.count(), 2);
  // Shown again in list order: the last one shown is on top of the ordinary band.
  const auto& stack = platform.desktopImpl.stack();
  const auto at = [&](const Note& n) {
    return std::find(stack.begin(), stack.end(), &n.window()) - stack.begin();
  };
  // New notes go to the front of the list, so b is shown before a and a ends up on top. A smaller
  // index in the stack is nearer the top.
  EXPECT_LT(at(a), at(b));

  // The undo emptied its list, so the item must be greyed again in a newly opened menu.
  choose("");
  EXPECT_FALSE(menus().lastItem("undo").enabled);
}

TEST_F(TrayMenuTest, AddNewNoteCascadesFromOneHundredAndEditsTheNewNote) {
  choose("addNote");
  choose("addNote");
  ASSERT_EQ(program.NoteList.size(), 2u);
  // The newest note is at the front of the list, so index 0 is the second one made.
  Note& second = note(0);
  Note& first = note(1);
  EXPECT_EQ((Point{first.window().left(), first.window().top()}), (Point{100, 100}));
  // The cascade moves each of these notes 30 to the right and down: 100, then 130.
  EXPECT_EQ((Point{second.window().left(), second.window().top()}), (Point{130, 130}));
  EXPECT_TRUE(second.Editing);
  EXPECT_TRUE(second.selected());
  EXPECT_TRUE(platform.desktopImpl.topmost(&second.window()));
  EXPECT_EQ(platform.focused.first, &second.window());
}

TEST_F(TrayMenuTest, SnapToGridTogglesItsTickAndComesBackTickedAfterARestart) {
  choose("");
  EXPECT_FALSE(menus().lastItem("snapToGrid").checked);
  choose("snapToGrid");
  EXPECT_TRUE(program.SnapToGrid);
  choose("");
  EXPECT_TRUE(menus().lastItem("snapToGrid").checked);
  // Off and on again, so the item is shown to work in both directions and the setting is on when
  // the store is written.
  choose("snapToGrid");
  choose("snapToGrid");
  EXPECT_TRUE(program.SnapToGrid);
  EXPECT_EQ(files().writes(), 0);  // a setting reaches the store at the next save

  choose("exit");
  // The first controller gives up the platform before another one starts on it.
  controller.release();
  // A fresh Program over the same fake files: its setting can only have come from the store that
  // "exit" wrote.
  Program again(platform);
  TrayController restarted(again);
  restarted.start();
  EXPECT_TRUE(again.SnapToGrid);
  platform.menusImpl.answers.push_back("");
  platform.trayImpl.events->trayMouse(WM_RBUTTONDOWN);
  EXPECT_TRUE(menus().lastItem("snapToGrid").checked);
  restarted.release();
}

TEST_F(TrayMenuTest, ExitFromTheMenuWritesTheStoreWithoutDeletedNotesAndEnds) {
  Note& gone = AddNewNote(program);
  Note& kept = AddNewNote(program);
  kept.textControl().setText("kept");
  gone.textControl().setText("gone");
  // The deleted note is still in the program, waiting in the undo list, when the exit saves.
  deleteNotes({&gone});
  choose("exit");
  EXPECT_TRUE(platform.quitRequested);
  EXPECT_TRUE(program.Closing);
  EXPECT_FALSE(controller.tickTimer().enabled());
  // The third line, 1, is the number of notes stored; counting the deleted one would make it 2.
  EXPECT_TRUE(storeFile("list.dat").starts_with("2.0\r\nenglish.lng\r\n1\r\n"));
  EXPECT_EQ(storeFile("0.dat"), "kept");
  // No text of the deleted note may be left under the next number.
  EXPECT_EQ(storeFile("1.dat"), "");
  // Quitting and saving come from the command itself; the icon is checked only after release().
  controller.release();
  EXPECT_FALSE(platform.trayImpl.shown);
}

TEST_F(TrayMenuTest, DismissingTheMenuChangesNothing) {
  AddNewNote(program);
  // A copy, to compare with the defaults after the menu has closed.
  const NewNoteDefaults defaults = program.Defaults;
  choose("");
  EXPECT_EQ(program.NoteList.size(), 1u);
  EXPECT_EQ(program.Defaults, defaults);
  EXPECT_FALSE(program.SnapToGrid);
  EXPECT_FALSE(platform.quitRequested);
  EXPECT_TRUE(dialogs().log.empty());
}

}  // namespace
}  // namespace driftleaf::testing
