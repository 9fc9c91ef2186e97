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

std::vector<Row> Rows(const std::vector<MenuItem>& menu) {
  std::vector<Row> rows;
  for (const MenuItem& item : menu)
    rows.emplace_back(item.separator ? "-" : item.name, item.caption, item.keyLabel, item.glyph,
                      item.visible);
  return rows;
}

TEST_F(NoteMenuTest, EachMenuShowsItsItemsInOrderWithCaptionsKeysAndGlyphs) {
  TNote& n = noteAt(100, 100);
  rightPress(n);
  EXPECT_EQ(Rows(lastMenu()), (std::vector<Row>{
                                  {"Add1", "Add New Note", "Ins", 0, true},
                                  {"-", "", "", -1, true},
                                  {"Minimaze1", "Minimize", "", 14, true},
                                  {"Maximize1", "Fix Size", "", 15, true},
                                  {"-", "", "", -1, true},
                                  {"Edit1", "Edit", "", 12, true},
                                  {"Cut1", "Cut", "Shift+Del", 7, false},
                                  {"Copy1", "Copy", "Ctrl+Ins", 8, false},
                                  {"Paste1", "Paste", "Shift+Ins", 9, false},
                                  {"-", "", "", -1, true},
                                  {"Alwaysontop1", "Always on Top", "", -1, true},
                                  {"-", "", "", -1, true},
                                  {"Url1", "Url:..", "", 17, true},
                                  {"-", "", "", -1, true},
                                  {"Color1", "Background Color...", "", 1, true},
                                  {"Font1", "Font...", "", 2, true},
                                  {"Action1", "Alarm...", "", 10, true},
                                  {"-", "", "", -1, true},
                                  {"Delete1", "Delete", "Del", 6, true},
                              }));
  n.Edit1Click();
  rightPress(n);
  EXPECT_EQ(Rows(lastMenu()), (std::vector<Row>{
                                  {"Undo1", "Undo", "Ctrl+Z", 5, true},
                                  {"-", "", "", -1, true},
                                  {"Alwaysontop2", "Always on Top", "", -1, true},
                                  {"-", "", "", -1, true},
                                  {"Cut2", "Cut", "Shift+Del", 7, true},
                                  {"Copy2", "Copy", "Ctrl+Ins", 8, true},
                                  {"Paste2", "Paste", "Shift+Ins", 9, true},
                                  {"-", "", "", -1, true},
                                  {"SelectAll1", "Select All", "", 16, true},
                                  {"-", "", "", -1, true},
                                  {"Delete2", "Delete", "Del", 6, true},
                              }));
  n.LeaveEditing();
  TNote& other = noteAt(300, 100);
  select(n);
  select(other);
  rightPress(n);
  EXPECT_EQ(Rows(lastMenu()), (std::vector<Row>{
                                  {"BackgroundColor1", "Background Color...", "", 1, true},
                                  {"Font2", "Font...", "", 2, true},
                                  {"-", "", "", -1, true},
                                  {"Delete3", "Delete", "Del", 6, true},
                              }));
}

TEST_F(NoteMenuTest, APressOpensOneMenuByModeAndSelectionAtThePointer) {
  TNote& n = noteAt(100, 100);
  TNote& a = noteAt(300, 100);
  TNote& b = noteAt(500, 100);
  const struct {
    const char* what;
    bool editing;
    std::vector<TNote*> selected;
    const char* opens;
  } cases[] = {
      {"nothing selected", false, {}, "Add1"},
      {"itself selected", false, {&n}, "Add1"},
      {"two others selected", false, {&a, &b}, "BackgroundColor1"},
      {"itself and another", false, {&n, &a}, "BackgroundColor1"},
      {"editing, two selected", true, {&a, &b}, "Undo1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    for (TNote* s : {&n, &a, &b})
      s->Selected = false;
    program.SelectedCount = 0;
    for (TNote* s : c.selected)
      select(*s);
    if (c.editing)
      n.Edit1Click();
    menus().shown.clear();
    bool popupShown = false;
    menus().whileOpen = [&] { popupShown = n.PopupShown; };
    rightPress(n, "", 7, 4);
    ASSERT_EQ(menus().shown.size(), 1u);
    EXPECT_EQ(menus().shown[0].items.front().name, c.opens);
    EXPECT_EQ(menus().shown[0].at, (Point{110, 107}));
    EXPECT_TRUE(popupShown);
    if (c.editing)
      n.LeaveEditing();
  }
}

TEST_F(NoteMenuTest, KeyboardRequestsOpenTheEditMenuOnTheTextAndTheNoteMenuOnTheSink) {
  TNote& n = noteAt(100, 100);
  TNote& other = noteAt(300, 100);
  select(n);
  select(other);
  platform.desktopImpl.cursor = {640, 400};
  bool handled = false;
  window(n).events().memo2ContextPopup(handled);
  EXPECT_TRUE(handled);
  ASSERT_EQ(menus().shown.size(), 1u);
  EXPECT_EQ(menus().shown[0].items.front().name, "Add1");  // whatever the selection
  EXPECT_EQ(menus().shown[0].at, (Point{640, 400}));

  n.Edit1Click();
  memo(n).setSelection(0, 0);
  platform.systemImpl.clipboard = "clip";
  handled = false;
  window(n).events().memo1ContextPopup(handled);
  EXPECT_TRUE(handled);
  ASSERT_EQ(menus().shown.size(), 2u);
  EXPECT_EQ(menus().shown[1].items.front().name, "Undo1");
  // Enabled as the text and the clipboard allow.
  EXPECT_FALSE(menus().lastItem("Cut2").enabled || menus().lastItem("Copy2").enabled ||
               menus().lastItem("Delete2").enabled);
  EXPECT_TRUE(menus().lastItem("Paste2").enabled);
  EXPECT_FALSE(menus().lastItem("Undo1").enabled);
}

TEST_F(NoteMenuTest, TheChosenItemsCommandRunsAndTheFocusGoesToTheSinkOutsideEditMode) {
  TNote& n = noteAt(100, 100, "one\r\ntwo three");
  rightPress(n, "Maximize1");  // "Fix Size": the size of the whole text
  EXPECT_EQ(n.window().height(), 2 * 17 + 6);
  EXPECT_EQ(platform.focused, std::make_pair<const NoteWindow*>(&n.window(), false));
  rightPress(n, "Edit1");
  EXPECT_TRUE(n.Editing);
  rightPress(n, "SelectAll1");
  EXPECT_EQ(memo(n).selectionEnd(), memo(n).length());
  EXPECT_EQ(platform.focused, std::make_pair<const NoteWindow*>(&n.window(), true));
}

TEST_F(NoteMenuTest, Url1ListsTheTextsAddressesAndIsDisabledWithoutAny) {
  TNote& n = noteAt(100, 100, "see http://a.com/?x=1&y=2\r\n\r\n(ftp://b.org) file:///etc/passwd");
  rightPress(n);
  const MenuItem* url1 = &menus().lastItem("Url1");
  EXPECT_TRUE(url1->enabled);
  std::vector<std::pair<std::string, bool>> items;
  for (const MenuItem& item : url1->items)
    items.emplace_back(item.caption, item.enabled);
  // Each address is shown; one that would not be opened is shown disabled.
  EXPECT_EQ(items, (std::vector<std::pair<std::string, bool>>{{"http://a.com/?x=1&y=2", true},
                                                              {"(ftp://b.org)", false},
                                                              {"file:///etc/passwd", false}}));
  for (const char* item : {"Url1.0", "Url1.1", "Url1.2"})
    rightPress(n, item);
  // Only the valid web address is handed on, "&" and all; the others open nothing.
  EXPECT_EQ(platform.shellImpl.openedAddresses,
            (std::vector<std::string>{"http://a.com/?x=1&y=2"}));

  window(n).text().setText("no longer");
  rightPress(n);
  url1 = &menus().lastItem("Url1");
  EXPECT_FALSE(url1->enabled);
  EXPECT_TRUE(url1->items.empty());
  EXPECT_TRUE(n.UrlAddresses.empty());
}

TEST_F(NoteMenuTest, ALongAddressOpensWholeThoughItsItemIsShortened) {
  const std::string address = "https://example.com/" + std::string(120, 'p') + "?q=1";
  TNote& n = noteAt(100, 100, address);
  rightPress(n, "Url1.0");
  EXPECT_EQ(menus().lastItem("Url1.0").caption, UrlCaption(address));
  EXPECT_LT(menus().lastItem("Url1.0").caption.size(), address.size());
  EXPECT_EQ(platform.shellImpl.openedAddresses, (std::vector<std::string>{address}));
}

// A press opens the folded note to its text before its menu shows. Once the menu has closed,
// the open note takes the hover test at the pointer: on the strip it had it stays open and
// goes on following the pointer, elsewhere it folds back below every window.
TEST_F(NoteMenuTest, OnceTheMenuClosesAnOpenNoteStaysOnlyWhileThePointerIsOnItsStrip) {
  TNote& n = noteAt(100, 100, "first\r\nsecond line here\r\nthird");
  for (const bool pointerStays : {true, false}) {
    SCOPED_TRACE(pointerStays ? "the pointer stays" : "the pointer moved away");
    menus().whileOpen = [&] {
      EXPECT_TRUE(n.Unfolded);  // opened by the press
      EXPECT_EQ(n.window().height(), 3 * 17 + 6);
      if (!pointerStays)
        platform.desktopImpl.cursor = {700, 600};
    };
    rightPress(n);
    EXPECT_FALSE(n.PopupShown);
    EXPECT_EQ(n.Unfolded, pointerStays);
    EXPECT_EQ(topmost(n), pointerStays);
    EXPECT_EQ(window(n).capture(), pointerStays ? Capture::Text : Capture::None);
    EXPECT_EQ(n.window().height(), pointerStays ? 3 * 17 + 6 : 23);
    if (pointerStays) {
      // Still the hover rule: leaving the strip now folds the note.
      window(n).events().memo1MouseMove(5, 40);
      EXPECT_FALSE(n.Unfolded);
    }
  }
}

TEST_F(NoteMenuTest, CaptionsComeFromTheTableAndALanguageSwitchRecaptionsEveryNote) {
  TNote& shown = noteAt(100, 100);
  TNote& deleted = noteAt(300, 100);
  deleted.Delete1Click();
  files().put("de.lng", "2=Neue Notiz\r\n58=Immer oben\r\n66=Adressen\r\n");
  std::vector<MenuItem> tray = form1.PopupMenu1;
  SwitchLanguage(platform.files(), program, program.Lang, {tray, nullptr, program.NoteList},
                 "de.lng");
  for (TNote* n : {&shown, &deleted}) {
    EXPECT_EQ(FindMenuItem(n->PopupMenu1, "Add1")->caption, "Neue Notiz");
    EXPECT_EQ(FindMenuItem(n->PopupMenu1, "Alwaysontop1")->caption, "Immer oben");
    EXPECT_EQ(FindMenuItem(n->PopupMenu2, "Alwaysontop2")->caption, "Immer oben");
    EXPECT_EQ(FindMenuItem(n->PopupMenu1, "Url1")->caption, "Adressen");
    EXPECT_EQ(FindMenuItem(n->PopupMenu3, "Delete3")->caption, "Delete");
  }
  TNote& later = noteAt(500, 100);
  EXPECT_EQ(FindMenuItem(later.PopupMenu1, "Add1")->caption, "Neue Notiz");
}

}  // namespace
}  // namespace driftleaf::testing
