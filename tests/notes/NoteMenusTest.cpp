// The note's three menus: what they hold, which opens on a press and on a request from the
// keyboard, the address submenu, and how an open note behaves once its menu has closed.

#include <string>
#include <tuple>
#include <vector>

#include "NoteMenuFixture.h"
#include "app/SwitchLanguage.h"
#include "notes/UrlMenu.h"

namespace driftleaf::testing {
namespace {

using Row = std::tuple<std::string, std::string, std::string, int, bool>;

// Flattens a menu into tuples, so that a test can compare the whole menu with a literal list. A
// separator gets "-" in place of its name. Whether an item is enabled or checked and what its
// submenu holds are left out, so a difference there does not show in these rows.
std::vector<Row> Rows(const std::vector<MenuItem>& menu) {
  std::vector<Row> rows;
  for (const MenuItem& item : menu)
    rows.emplace_back(item.separator ? "-" : item.name, item.caption, item.keyLabel, item.glyph,
                      item.visible);
  return rows;
}

// One note is pressed in three states, and the state picks the menu: folded, in edit mode, then as
// one of two selected notes. An added, dropped or reordered item fails the comparison.
TEST_F(NoteMenuTest, EachMenuShowsItsItemsInOrderWithCaptionsKeysAndGlyphs) {
  Note& n = noteAt(100, 100);
  rightPress(n);
  // The hidden rows repeat the captions, keys and glyphs of the edit menu's cut, copy and paste.
  // The address item is visible though "a note" holds no address: without one it is disabled, not
  // hidden.
  EXPECT_EQ(Rows(lastMenu()), (std::vector<Row>{
                                  {"addNote", "Add New Note", "Ins", 0, true},
                                  {"-", "", "", -1, true},
                                  {"minimize", "Minimize", "", 14, true},
                                  {"fixSize", "Fix Size", "", 15, true},
                                  {"-", "", "", -1, true},
                                  {"edit", "Edit", "", 12, true},
                                  {"cutHidden", "Cut", "Shift+Del", 7, false},
                                  {"copyHidden", "Copy", "Ctrl+Ins", 8, false},
                                  {"pasteHidden", "Paste", "Shift+Ins", 9, false},
                                  {"-", "", "", -1, true},
                                  {"alwaysOnTop", "Always on Top", "", -1, true},
                                  {"-", "", "", -1, true},
                                  {"addresses", "Url:..", "", 17, true},
                                  {"-", "", "", -1, true},
                                  {"colour", "Background Color...", "", 1, true},
                                  {"font", "Font...", "", 2, true},
                                  {"alarm", "Alarm...", "", 10, true},
                                  {"-", "", "", -1, true},
                                  {"deleteNote", "Delete", "Del", 6, true},
                              }));
  n.edit();
  rightPress(n);
  EXPECT_EQ(Rows(lastMenu()), (std::vector<Row>{
                                  {"undo", "Undo", "Ctrl+Z", 5, true},
                                  {"-", "", "", -1, true},
                                  {"editAlwaysOnTop", "Always on Top", "", -1, true},
                                  {"-", "", "", -1, true},
                                  {"cut", "Cut", "Shift+Del", 7, true},
                                  {"copy", "Copy", "Ctrl+Ins", 8, true},
                                  {"paste", "Paste", "Shift+Ins", 9, true},
                                  {"-", "", "", -1, true},
                                  {"selectAll", "Select All", "", 16, true},
                                  {"-", "", "", -1, true},
                                  {"deleteText", "Delete", "Del", 6, true},
                              }));
  // Edit mode has to end first: it outranks the selection, so the next press would open the edit
  // menu again.
  n.leaveEditing();
  Note& other = noteAt(300, 100);
  select(n);
  select(other);
  rightPress(n);
  EXPECT_EQ(Rows(lastMenu()), (std::vector<Row>{
                                  {"selectionColour", "Background Color...", "", 1, true},
                                  {"selectionFont", "Font...", "", 2, true},
                                  {"-", "", "", -1, true},
                                  {"deleteSelection", "Delete", "Del", 6, true},
                              }));
}

// Edit mode decides first, then the number of selected notes: from two on the selection's menu
// opens, even when the pressed note is not one of them.
TEST_F(NoteMenuTest, APressOpensOneMenuByModeAndSelectionAtThePointer) {
  Note& n = noteAt(100, 100);
  Note& a = noteAt(300, 100);
  Note& b = noteAt(500, 100);
  const struct {
    const char* what;
    bool editing;
    std::vector<Note*> selected;
    const char* opens;
  } cases[] = {
      {"nothing selected", false, {}, "addNote"},
      {"itself selected", false, {&n}, "addNote"},
      {"two others selected", false, {&a, &b}, "selectionColour"},
      {"itself and another", false, {&n, &a}, "selectionColour"},
      {"editing, two selected", true, {&a, &b}, "undo"},
  };
  // The notes are shared by all cases, so each pass first clears the selection the last one left.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    for (Note* s : {&n, &a, &b})
      program.selection.deselect(*s);
    for (Note* s : c.selected)
      select(*s);
    if (c.editing)
      n.edit();
    menus().shown.clear();
    bool popupShown = false;
    // The flag is read while the menu is open because it is down again once the press returns.
    menus().whileOpen = [&] { popupShown = n.PopupShown; };
    rightPress(n, "", 7, 4);
    ASSERT_EQ(menus().shown.size(), 1u);
    EXPECT_EQ(menus().shown[0].items.front().name, c.opens);
    // The note's left 100, the text inset of 3 and the press at 7 make 110; from the top it is 100
    // + 3 + 4 = 107.
    EXPECT_EQ(menus().shown[0].at, (Point{110, 107}));
    EXPECT_TRUE(popupShown);
    if (c.editing)
      n.leaveEditing();
  }
}

TEST_F(NoteMenuTest, KeyboardRequestsOpenTheEditMenuOnTheTextAndTheNoteMenuOnTheSink) {
  Note& n = noteAt(100, 100);
  Note& other = noteAt(300, 100);
  select(n);
  select(other);
  // This place is outside both notes, which shows that the menu follows the pointer and not the
  // note.
  platform.desktopImpl.cursor = {640, 400};
  bool handled = false;
  window(n).events().sinkContextMenu(handled);
  EXPECT_TRUE(handled);
  ASSERT_EQ(menus().shown.size(), 1u);
  EXPECT_EQ(menus().shown[0].items.front().name, "addNote");  // whatever the selection
  EXPECT_EQ(menus().shown[0].at, (Point{640, 400}));

  n.edit();
  // An empty selection leaves cut, copy and delete nothing to work on, while the text on the
  // clipboard is what enables paste.
  textControl(n).setSelection(0, 0);
  platform.systemImpl.clipboard = "clip";
  // Reset, or the first request's answer would pass the second check.
  handled = false;
  window(n).events().textContextMenu(handled);
  EXPECT_TRUE(handled);
  ASSERT_EQ(menus().shown.size(), 2u);
  EXPECT_EQ(menus().shown[1].items.front().name, "undo");
  // Enabled as the text and the clipboard allow.
  EXPECT_FALSE(menus().lastItem("cut").enabled || menus().lastItem("copy").enabled ||
               menus().lastItem("deleteText").enabled);
  EXPECT_TRUE(menus().lastItem("paste").enabled);
  EXPECT_FALSE(menus().lastItem("undo").enabled);
}

// The second half of the focus pair tells the targets apart: false for the sink, true for the
// text. A command run outside edit mode ends on the sink; one chosen from the edit menu leaves the
// focus on the text.
TEST_F(NoteMenuTest, TheChosenItemsCommandRunsAndTheFocusGoesToTheSinkOutsideEditMode) {
  Note& n = noteAt(100, 100, "one\r\ntwo three");
  rightPress(n, "fixSize");  // "Fix Size": the size of the whole text
  EXPECT_EQ(n.window().height(), 2 * 17 + 6);
  EXPECT_EQ(platform.focused, std::make_pair<const NoteWindow*>(&n.window(), false));
  rightPress(n, "edit");
  EXPECT_TRUE(n.Editing);
  // The note is in edit mode by now, so this press opens the edit menu, which holds "selectAll".
  rightPress(n, "selectAll");
  EXPECT_EQ(textControl(n).selectionEnd(), textControl(n).length());
  EXPECT_EQ(platform.focused, std::make_pair<const NoteWindow*>(&n.window(), true));
}

// The number in an item's name counts through the whole text, not per line: the first line gives
// address 0, the empty one nothing and the last one 1 and 2.
TEST_F(NoteMenuTest, AddressesListTheTextsAddressesAndAreDisabledWithoutAny) {
  Note& n = noteAt(100, 100, "see http://a.com/?x=1&y=2\r\n\r\n(ftp://b.org) file:///etc/passwd");
  rightPress(n);
  const MenuItem* addressMenu = &menus().lastItem("addresses");
  EXPECT_TRUE(addressMenu->enabled);
  std::vector<std::pair<std::string, bool>> items;
  for (const MenuItem& item : addressMenu->items)
    items.emplace_back(item.caption, item.enabled);
  // Each address is shown; one that would not be opened is shown disabled.
  EXPECT_EQ(items, (std::vector<std::pair<std::string, bool>>{{"http://a.com/?x=1&y=2", true},
                                                              {"(ftp://b.org)", false},
                                                              {"file:///etc/passwd", false}}));
  for (const char* item : {"address.0", "address.1", "address.2"})
    rightPress(n, item);
  // Only the valid web address is handed on, "&" and all; the others open nothing.
  EXPECT_EQ(platform.shellImpl.openedAddresses,
            (std::vector<std::string>{"http://a.com/?x=1&y=2"}));

  window(n).text().setText("no longer");
  rightPress(n);
  // Looked up afresh: the pointer so far led into the menu of an earlier press.
  addressMenu = &menus().lastItem("addresses");
  EXPECT_FALSE(addressMenu->enabled);
  EXPECT_TRUE(addressMenu->items.empty());
  EXPECT_FALSE(n.hasAddresses());
}

// The address has 20 + 120 + 4 = 144 characters, more than a caption shows. What reaches the shell
// is the full address, not the caption with its middle cut out.
TEST_F(NoteMenuTest, ALongAddressOpensWholeThoughItsItemIsShortened) {
  const std::string address = "https://example.com/" + std::string(120, 'p') + "?q=1";
  Note& n = noteAt(100, 100, address);
  rightPress(n, "address.0");
  EXPECT_EQ(menus().lastItem("address.0").caption, UrlCaption(address));
  EXPECT_LT(menus().lastItem("address.0").caption.size(), address.size());
  EXPECT_EQ(platform.shellImpl.openedAddresses, (std::vector<std::string>{address}));
}

// A press opens the folded note to its text before its menu shows. Once the menu has closed,
// the open note takes the hover test at the pointer: on the strip it had it stays open and
// goes on following the pointer, elsewhere it folds back below every window.
TEST_F(NoteMenuTest, OnceTheMenuClosesAnOpenNoteStaysOnlyWhileThePointerIsOnItsStrip) {
  Note& n = noteAt(100, 100, "first\r\nsecond line here\r\nthird");
  // The staying pass comes first and folds the note at its end, so the second pass starts folded
  // as well.
  for (const bool pointerStays : {true, false}) {
    SCOPED_TRACE(pointerStays ? "the pointer stays" : "the pointer moved away");
    menus().whileOpen = [&] {
      EXPECT_TRUE(n.Unfolded);  // opened by the press
      EXPECT_EQ(n.window().height(), 3 * 17 + 6);
      // The pointer moves without a mouse event, so the note has to ask for its place when the
      // menu closes.
      if (!pointerStays)
        platform.desktopImpl.cursor = {700, 600};
    };
    rightPress(n);
    EXPECT_FALSE(n.PopupShown);
    EXPECT_EQ(n.Unfolded, pointerStays);
    EXPECT_EQ(topmost(n), pointerStays);
    // An open note keeps the mouse captured on its text, since it must hear of moves beyond its
    // window to know when to fold.
    EXPECT_EQ(window(n).capture(), pointerStays ? Capture::Text : Capture::None);
    EXPECT_EQ(n.window().height(), pointerStays ? 3 * 17 + 6 : 23);
    if (pointerStays) {
      // Still the hover rule: leaving the strip now folds the note.
      window(n).events().textMouseMove(5, 40);
      // At y 40 the pointer is still inside the open window, 57 high, but below the folded strip
      // of 23, and it is the strip that counts.
      EXPECT_FALSE(n.Unfolded);
    }
  }
}

// The file gives three texts by number. One number may serve several items, as 58 does for both
// "Always on Top" items; a text the file lacks, such as "Delete", stays in English.
TEST_F(NoteMenuTest, CaptionsComeFromTheTableAndALanguageSwitchRecaptionsEveryNote) {
  Note& shown = noteAt(100, 100);
  // A deleted note keeps its object and menus, and the switch reaches those too.
  Note& deleted = noteAt(300, 100);
  deleted.deleteNote();
  files().put("de.lng", "2=Neue Notiz\r\n58=Immer oben\r\n66=Adressen\r\n");
  std::vector<MenuItem> tray = controller.TrayMenu;
  SwitchLanguage(platform.files(), program, program.Lang, {tray, nullptr, program.NoteList},
                 "de.lng");
  for (Note* n : {&shown, &deleted}) {
    EXPECT_EQ(FindMenuItem(n->NoteMenu, "addNote")->caption, "Neue Notiz");
    EXPECT_EQ(FindMenuItem(n->NoteMenu, "alwaysOnTop")->caption, "Immer oben");
    EXPECT_EQ(FindMenuItem(n->EditMenu, "editAlwaysOnTop")->caption, "Immer oben");
    EXPECT_EQ(FindMenuItem(n->NoteMenu, "addresses")->caption, "Adressen");
    EXPECT_EQ(FindMenuItem(n->SelectionMenu, "deleteSelection")->caption, "Delete");
  }
  // A note made after the switch takes its captions from the table now in force.
  Note& later = noteAt(500, 100);
  EXPECT_EQ(FindMenuItem(later.NoteMenu, "addNote")->caption, "Neue Notiz");
}

}  // namespace
}  // namespace driftleaf::testing
