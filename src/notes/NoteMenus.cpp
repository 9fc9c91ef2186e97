/*
 * Keeps the three menus of a note as constant tables and drives everything from them: building,
 * captioning, refreshing and running. The menus are built first, since captioning and refreshing
 * pair each built menu with the table it came from. When a popup closes, the chosen item comes
 * back as a name, and that name is the only link between the menu and the note's command. Items of
 * the addresses submenu have no row in a table; their names carry an index, which is decoded
 * before the tables are tried.
 */
#include "notes/NoteMenus.h"

#include <charconv>

#include "notes/MenuTable.h"

namespace driftleaf {
namespace {

// Indexes into the program's glyph list that the note menus show.
constexpr int GlyphAddNote = 0;
// The numbers are positions in a list kept elsewhere, not a run of their own: 3, 4, 11 and 13 are
// skipped here, so renumbering them without gaps would show the wrong pictures.
constexpr int GlyphColour = 1;
constexpr int GlyphFont = 2;
constexpr int GlyphUndo = 5;
constexpr int GlyphDelete = 6;
constexpr int GlyphCut = 7;
constexpr int GlyphCopy = 8;
constexpr int GlyphPaste = 9;
constexpr int GlyphAlarm = 10;
constexpr int GlyphEdit = 12;
constexpr int GlyphMinimize = 14;
constexpr int GlyphFixSize = 15;
constexpr int GlyphSelectAll = 16;
constexpr int GlyphAddress = 17;

using Row = MenuRow<Note>;
// A row with every member left at its default; one value serves for all the gaps between groups.
constexpr Row Separator{};

// The note menu: opened by a press outside edit mode while fewer than two notes are selected,
// and by a context-menu request on the focus sink. Its Cut, Copy and Paste are never visible;
// the addresses submenu opens the submenu of the text's addresses.
constexpr Row NoteMenuRows[] = {
    {.name = "addNote",
     .captionRow = CaptionRow::AddNote,
     .glyph = GlyphAddNote,
     .keyLabel = "Ins",
     .click = &Note::addNote},
    Separator,
    {.name = "minimize",
     .captionRow = CaptionRow::Minimize,
     .glyph = GlyphMinimize,
     .click = &Note::minimize},
    {.name = "fixSize",
     .captionRow = CaptionRow::FixSize,
     .glyph = GlyphFixSize,
     .click = &Note::fixSize},
    Separator,
    {.name = "edit", .captionRow = CaptionRow::Edit, .glyph = GlyphEdit, .click = &Note::edit},
    {.name = "cutHidden",
     .captionRow = CaptionRow::Cut,
     .glyph = GlyphCut,
     .keyLabel = "Shift+Del",
     .visible = false},
    {.name = "copyHidden",
     .captionRow = CaptionRow::Copy,
     .glyph = GlyphCopy,
     .keyLabel = "Ctrl+Ins",
     .visible = false},
    {.name = "pasteHidden",
     .captionRow = CaptionRow::Paste,
     .glyph = GlyphPaste,
     .keyLabel = "Shift+Ins",
     .visible = false},
    Separator,
    {.name = "alwaysOnTop",
     .captionRow = CaptionRow::AlwaysOnTop,
     .click = &Note::toggleAlwaysOnTop,
     .checked = &Note::onTopTicked},
    Separator,
    {.name = "addresses",
     .captionRow = CaptionRow::Addresses,
     .glyph = GlyphAddress,
     .enabled = &Note::hasAddresses},
    Separator,
    {.name = "colour",
     .captionRow = CaptionRow::Colour,
     .glyph = GlyphColour,
     .click = &Note::chooseColour},
    {.name = "font",
     .captionRow = CaptionRow::Font,
     .glyph = GlyphFont,
     .click = &Note::chooseFont},
    {.name = "alarm",
     .captionRow = CaptionRow::Alarm,
     .glyph = GlyphAlarm,
     .click = &Note::editAlarm},
    Separator,
    {.name = "deleteNote",
     .captionRow = CaptionRow::Delete,
     .glyph = GlyphDelete,
     .keyLabel = "Del",
     .click = &Note::deleteNote},
};

// The edit-mode menu: opened by a press in edit mode and by a context-menu request on the text.
constexpr Row EditMenuRows[] = {
    {.name = "undo",
     .captionRow = CaptionRow::Undo,
     .glyph = GlyphUndo,
     .keyLabel = "Ctrl+Z",
     .click = &Note::undo,
     .enabled = &Note::undoAllowed},
    Separator,
    {.name = "editAlwaysOnTop",
     .captionRow = CaptionRow::AlwaysOnTop,
     .click = &Note::toggleAlwaysOnTop,
     .checked = &Note::editMenuOnTopTicked},
    Separator,
    {.name = "cut",
     .captionRow = CaptionRow::Cut,
     .glyph = GlyphCut,
     .keyLabel = "Shift+Del",
     .click = &Note::cut,
     .enabled = &Note::cutAllowed},
    {.name = "copy",
     .captionRow = CaptionRow::Copy,
     .glyph = GlyphCopy,
     .keyLabel = "Ctrl+Ins",
     .click = &Note::copy,
     .enabled = &Note::copyAllowed},
    {.name = "paste",
     .captionRow = CaptionRow::Paste,
     .glyph = GlyphPaste,
     .keyLabel = "Shift+Ins",
     .click = &Note::paste,
     .enabled = &Note::pasteAllowed},
    Separator,
    {.name = "selectAll",
     .captionRow = CaptionRow::SelectAll,
     .glyph = GlyphSelectAll,
     .click = &Note::selectAll},
    Separator,
    {.name = "deleteText",
     .captionRow = CaptionRow::Delete,
     .glyph = GlyphDelete,
     .keyLabel = "Del",
     .click = &Note::deleteText,
     .enabled = &Note::deleteAllowed},
};

// The selection menu: opened by a press outside edit mode while two or more notes are selected.
constexpr Row SelectionMenuRows[] = {
    {.name = "selectionColour",
     .captionRow = CaptionRow::Colour,
     .glyph = GlyphColour,
     .click = &Note::chooseSelectionColour},
    {.name = "selectionFont",
     .captionRow = CaptionRow::Font,
     .glyph = GlyphFont,
     .click = &Note::chooseSelectionFont},
    Separator,
    {.name = "deleteSelection",
     .captionRow = CaptionRow::Delete,
     .glyph = GlyphDelete,
     .keyLabel = "Del",
     .click = &Note::deleteSelection},
};

// The dot keeps these names apart from the row "addresses", which shares the letters before it. No
// row name may start with this prefix, or its choice would be taken for an address.
constexpr std::string_view UrlItemPrefix = "address.";

}  // namespace

// Must run before a menu is captioned or opened. The row "addresses" has to stay in the note menu:
// opening a menu and closing the note both look it up by that name and use the result unchecked.
void DesignNoteMenus(Note& note) {
  note.NoteMenu = BuildMenu<Note>(NoteMenuRows);
  note.EditMenu = BuildMenu<Note>(EditMenuRows);
  note.SelectionMenu = BuildMenu<Note>(SelectionMenuRows);
}

// Each menu goes with the table it was built from. The 23 items are 13 in the note menu, 7 in the
// edit menu and 3 in the selection menu, separators not counted.
void CaptionNote(Note& note, const LangTable& lang) {
  CaptionMenu<Note>(note.NoteMenu, NoteMenuRows, lang);
  CaptionMenu<Note>(note.EditMenu, EditMenuRows, lang);
  CaptionMenu<Note>(note.SelectionMenu, SelectionMenuRows, lang);
}

// Runs just before a popup, after the addresses submenu has been rebuilt. All three menus are
// refreshed, whichever one is about to show, from the state members named in their rows.
void ShowMenuState(Note& note) {
  UpdateMenu<Note>(note.NoteMenu, NoteMenuRows, note);
  UpdateMenu<Note>(note.EditMenu, EditMenuRows, note);
  UpdateMenu<Note>(note.SelectionMenu, SelectionMenuRows, note);
}

void RunNoteMenuCommand(Note& note, std::string_view name) {
  if (name.empty())
    return;
  std::size_t index = 0;
  // Decoded first because address items stand in no table. The index may be past the end of the
  // note's addresses; openAddress checks it and then opens nothing.
  if (UrlItemIndex(name, index)) {
    note.openAddress(index);
    return;
  }
  // The name is offered to all three tables without stopping at a match, so a name must be unique
  // across them. If both Always on Top rows were called "alwaysOnTop", one choice would toggle
  // twice and change nothing.
  ClickMenu<Note>(NoteMenuRows, note, name);
  ClickMenu<Note>(EditMenuRows, note, name);
  ClickMenu<Note>(SelectionMenuRows, note, name);
}

// Index 3 gives "address.3", which UrlItemIndex turns back into 3.
std::string UrlItemName(std::size_t index) {
  return std::string(UrlItemPrefix) + std::to_string(index);
}

// The caller must test the result before using index: "address.3x" returns false but has already
// stored 3 there.
bool UrlItemIndex(std::string_view name, std::size_t& index) {
  if (!name.starts_with(UrlItemPrefix))
    return false;
  const std::string_view digits = name.substr(UrlItemPrefix.size());
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), index);
  // The number must fill the whole rest of the name. "address.12" gives 12; "address.",
  // "address.-1", "address.3x" and a number too large for the index are refused.
  return error == std::errc() && end == digits.data() + digits.size() && !digits.empty();
}

}  // namespace driftleaf
