/*
 * Describes the three note menus as constant tables and joins them to a note. Each row ties an
 * item's name to its caption row, handler and state tests, and that name is the key by which
 * captions, ticks and commands find the item. The menus are built first, then captioned, and their
 * state is refreshed each time one opens. The name chosen from a menu comes back to be run, either
 * through the tables or, for an address in the Url1 submenu, through an index carried in the name.
 */
#include "notes/NoteMenus.h"

#include <charconv>

#include "notes/MenuTable.h"

namespace driftleaf {
namespace {

// Indexes into the program's glyph list (ImageList1) that the note menus show.
constexpr int GlyphAddNote = 0;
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

using Row = MenuRow<TNote>;

// The note menu: opened by a press outside edit mode while fewer than two notes are selected,
// and by a context-menu request on the focus sink. Its Cut, Copy and Paste are never visible;
// Url1 opens the submenu of the text's addresses.
constexpr Row NoteMenuRows[] = {
    {.name = "Add1",
     .captionRow = 2,
     .glyph = GlyphAddNote,
     .keyLabel = "Ins",
     .click = &TNote::Add1Click},
    {.name = "N2"},
    {.name = "Minimaze1",
     .captionRow = 61,
     .glyph = GlyphMinimize,
     .click = &TNote::Minimaze1Click},
    {.name = "Maximize1", .captionRow = 62, .glyph = GlyphFixSize, .click = &TNote::Maximize1Click},
    {.name = "N5"},
    {.name = "Edit1", .captionRow = 8, .glyph = GlyphEdit, .click = &TNote::Edit1Click},
    {.name = "Cut1", .captionRow = 9, .glyph = GlyphCut, .keyLabel = "Shift+Del", .visible = false},
    {.name = "Copy1",
     .captionRow = 10,
     .glyph = GlyphCopy,
     .keyLabel = "Ctrl+Ins",
     .visible = false},
    {.name = "Paste1",
     .captionRow = 11,
     .glyph = GlyphPaste,
     .keyLabel = "Shift+Ins",
     .visible = false},
    {.name = "N3"},
    {.name = "Alwaysontop1",
     .captionRow = 58,
     .click = &TNote::Alwaysontop1Click,
     .checked = &TNote::Alwaysontop1Ticked},
    {.name = "N4"},
    {.name = "Url1", .captionRow = 66, .glyph = GlyphAddress, .enabled = &TNote::Url1Enabled},
    {.name = "N10"},
    {.name = "Color1", .captionRow = 12, .glyph = GlyphColour, .click = &TNote::Color1Click},
    {.name = "Font1", .captionRow = 13, .glyph = GlyphFont, .click = &TNote::Font1Click},
    {.name = "Action1", .captionRow = 14, .glyph = GlyphAlarm, .click = &TNote::Action1Click},
    {.name = "N1"},
    {.name = "Delete1",
     .captionRow = 15,
     .glyph = GlyphDelete,
     .keyLabel = "Del",
     .click = &TNote::Delete1Click},
};

// The edit-mode menu: opened by a press in edit mode and by a context-menu request on the text.
constexpr Row EditMenuRows[] = {
    {.name = "Undo1",
     .captionRow = 63,
     .glyph = GlyphUndo,
     .keyLabel = "Ctrl+Z",
     .click = &TNote::Undo1Click,
     .enabled = &TNote::Undo1Allowed},
    {.name = "N8"},
    {.name = "Alwaysontop2",
     .captionRow = 58,
     .click = &TNote::Alwaysontop1Click,
     .checked = &TNote::Alwaysontop2Ticked},
    {.name = "N6"},
    {.name = "Cut2",
     .captionRow = 9,
     .glyph = GlyphCut,
     .keyLabel = "Shift+Del",
     .click = &TNote::Cut2Click,
     .enabled = &TNote::Cut2Allowed},
    {.name = "Copy2",
     .captionRow = 10,
     .glyph = GlyphCopy,
     .keyLabel = "Ctrl+Ins",
     .click = &TNote::Copy2Click,
     .enabled = &TNote::Copy2Allowed},
    {.name = "Paste2",
     .captionRow = 11,
     .glyph = GlyphPaste,
     .keyLabel = "Shift+Ins",
     .click = &TNote::Paste2Click,
     .enabled = &TNote::Paste2Allowed},
    {.name = "N9"},
    {.name = "SelectAll1",
     .captionRow = 64,
     .glyph = GlyphSelectAll,
     .click = &TNote::SelectAll1Click},
    {.name = "N7"},
    {.name = "Delete2",
     .captionRow = 15,
     .glyph = GlyphDelete,
     .keyLabel = "Del",
     .click = &TNote::Delete2Click,
     .enabled = &TNote::Delete2Allowed},
};

// The selection menu: opened by a press outside edit mode while two or more notes are selected.
constexpr Row SelectionMenuRows[] = {
    {.name = "BackgroundColor1",
     .captionRow = 12,
     .glyph = GlyphColour,
     .click = &TNote::BackgroundColor1Click},
    {.name = "Font2", .captionRow = 13, .glyph = GlyphFont, .click = &TNote::Font2Click},
    {.name = "N11"},
    {.name = "Delete3",
     .captionRow = 15,
     .glyph = GlyphDelete,
     .keyLabel = "Del",
     .click = &TNote::Delete3Click},
};

// The dot keeps the parent item apart from its children: "Url1" does not start with this prefix,
// "Url1.0" does.
constexpr std::string_view UrlItemPrefix = "Url1.";

}  // namespace

// Must run before CaptionNote and ShowMenuState, which look up existing items by name and skip
// those they do not find. Building again replaces the items, so captions and ticks would have to
// be set anew.
void DesignNoteMenus(TNote& note) {
  note.PopupMenu1 = BuildMenu<TNote>(NoteMenuRows);
  note.PopupMenu2 = BuildMenu<TNote>(EditMenuRows);
  note.PopupMenu3 = BuildMenu<TNote>(SelectionMenuRows);
}

// Changes only the caption text of the existing items, so it can be repeated with another caption
// table without rebuilding the menus. Separators have caption row 0 and are passed over.
void CaptionNote(TNote& note, const LangTable& lang) {
  CaptionMenu<TNote>(note.PopupMenu1, NoteMenuRows, lang);
  CaptionMenu<TNote>(note.PopupMenu2, EditMenuRows, lang);
  CaptionMenu<TNote>(note.PopupMenu3, SelectionMenuRows, lang);
}

// Copies the note's flags into the items of all three menus, whichever is about to open. The flags
// must be current beforehand: OpenMenuByMouse calls UpdateEditMenu first, and PopupMenu1Popup
// refreshes the addresses that decide whether Url1 is enabled.
void ShowMenuState(TNote& note) {
  UpdateMenu<TNote>(note.PopupMenu1, NoteMenuRows, note);
  UpdateMenu<TNote>(note.PopupMenu2, EditMenuRows, note);
  UpdateMenu<TNote>(note.PopupMenu3, SelectionMenuRows, note);
}

void RunNoteMenuCommand(TNote& note, std::string_view name) {
  // An empty name means no command was chosen.
  if (name.empty())
    return;
  std::size_t index = 0;
  // Address items are not rows of any table, so they are recognised by name before the tables are
  // searched.
  if (UrlItemIndex(name, index)) {
    note.OpenUrlItem(index);
    return;
  }
  // All three tables are searched without stopping at a match, so a name must be unique across
  // them or two handlers would run. "Alwaysontop1" and "Alwaysontop2" are therefore separate names
  // for one handler. A row without a handler, such as "Url1", does nothing.
  ClickMenu<TNote>(NoteMenuRows, note, name);
  ClickMenu<TNote>(EditMenuRows, note, name);
  ClickMenu<TNote>(SelectionMenuRows, note, name);
}

// Inverse of UrlItemIndex: index 3 gives "Url1.3", which reads back as 3. Both must keep to the
// same prefix and decimal form.
std::string UrlItemName(std::size_t index) {
  return std::string(UrlItemPrefix) + std::to_string(index);
}

// Use index only when the result is true, since a partly numeric name such as "Url1.3x" writes 3
// and still gives false. The number is not checked against the address list here; OpenUrlItem does
// that.
bool UrlItemIndex(std::string_view name, std::size_t& index) {
  if (!name.starts_with(UrlItemPrefix))
    return false;
  const std::string_view digits = name.substr(UrlItemPrefix.size());
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), index);
  // The whole rest of the name must be digits: "Url1.12" passes with 12, while "Url1." has nothing
  // to read and a number too large for the type reports an error.
  return error == std::errc() && end == digits.data() + digits.size() && !digits.empty();
}

}  // namespace driftleaf
