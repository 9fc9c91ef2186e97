#include "notes/NoteMenus.h"

#include <charconv>
#include <span>

namespace driftleaf {
namespace {

// Indexes into the program's glyph list (ImageList1) that the note menus show.
constexpr int NoGlyph = -1;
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

using Command = void (TNote::*)();

// One item of a note menu. A separator has caption row 0; an item without a command opens a
// submenu or is never visible.
struct MenuRow {
  const char* name;
  int captionRow;
  const char* keyLabel;
  int glyph;
  Command command;
  bool visible = true;
};

constexpr MenuRow Separator(const char* name) {
  return {name, 0, "", NoGlyph, nullptr};
}

// The note menu: opened by a press outside edit mode while fewer than two notes are selected,
// and by a context-menu request on the focus sink. Its Cut, Copy and Paste are never visible.
const MenuRow NoteMenuRows[] = {
    {"Add1", 2, "Ins", GlyphAddNote, &TNote::Add1Click},
    Separator("N2"),
    {"Minimaze1", 61, "", GlyphMinimize, &TNote::Minimaze1Click},
    {"Maximize1", 62, "", GlyphFixSize, &TNote::Maximize1Click},
    Separator("N5"),
    {"Edit1", 8, "", GlyphEdit, &TNote::Edit1Click},
    {"Cut1", 9, "Shift+Del", GlyphCut, nullptr, false},
    {"Copy1", 10, "Ctrl+Ins", GlyphCopy, nullptr, false},
    {"Paste1", 11, "Shift+Ins", GlyphPaste, nullptr, false},
    Separator("N3"),
    {"Alwaysontop1", 58, "", NoGlyph, &TNote::Alwaysontop1Click},
    Separator("N4"),
    {"Url1", 66, "", GlyphAddress, nullptr},
    Separator("N10"),
    {"Color1", 12, "", GlyphColour, &TNote::Color1Click},
    {"Font1", 13, "", GlyphFont, &TNote::Font1Click},
    {"Action1", 14, "", GlyphAlarm, &TNote::Action1Click},
    Separator("N1"),
    {"Delete1", 15, "Del", GlyphDelete, &TNote::Delete1Click},
};

// The edit-mode menu: opened by a press in edit mode and by a context-menu request on the text.
const MenuRow EditMenuRows[] = {
    {"Undo1", 63, "Ctrl+Z", GlyphUndo, &TNote::Undo1Click},
    Separator("N8"),
    {"Alwaysontop2", 58, "", NoGlyph, &TNote::Alwaysontop1Click},
    Separator("N6"),
    {"Cut2", 9, "Shift+Del", GlyphCut, &TNote::Cut2Click},
    {"Copy2", 10, "Ctrl+Ins", GlyphCopy, &TNote::Copy2Click},
    {"Paste2", 11, "Shift+Ins", GlyphPaste, &TNote::Paste2Click},
    Separator("N9"),
    {"SelectAll1", 64, "", GlyphSelectAll, &TNote::SelectAll1Click},
    Separator("N7"),
    {"Delete2", 15, "Del", GlyphDelete, &TNote::Delete2Click},
};

// The selection menu: opened by a press outside edit mode while two or more notes are selected.
const MenuRow SelectionMenuRows[] = {
    {"BackgroundColor1", 12, "", GlyphColour, &TNote::BackgroundColor1Click},
    {"Font2", 13, "", GlyphFont, &TNote::Font2Click},
    Separator("N11"),
    {"Delete3", 15, "Del", GlyphDelete, &TNote::Delete3Click},
};

std::vector<MenuItem> Design(std::span<const MenuRow> rows) {
  std::vector<MenuItem> menu;
  menu.reserve(rows.size());
  for (const MenuRow& row : rows) {
    MenuItem item;
    item.name = row.name;
    item.separator = row.captionRow == 0;
    item.keyLabel = row.keyLabel;
    item.glyph = row.glyph;
    item.visible = row.visible;
    menu.push_back(std::move(item));
  }
  return menu;
}

void Caption(std::vector<MenuItem>& menu, std::span<const MenuRow> rows, const LangTable& lang) {
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (rows[i].captionRow != 0)
      menu[i].caption = lang[rows[i].captionRow];
  }
}

// Runs the command of the row called `name`; false when the table has no such row.
bool Run(TNote& note, std::span<const MenuRow> rows, std::string_view name) {
  for (const MenuRow& row : rows) {
    if (row.name != name)
      continue;
    if (row.command != nullptr)
      (note.*row.command)();
    return true;
  }
  return false;
}

constexpr std::string_view UrlItemPrefix = "Url1.";

}  // namespace

void DesignNoteMenus(TNote& note) {
  note.PopupMenu1 = Design(NoteMenuRows);
  note.PopupMenu2 = Design(EditMenuRows);
  note.PopupMenu3 = Design(SelectionMenuRows);
}

void CaptionNote(TNote& note, const LangTable& lang) {
  Caption(note.PopupMenu1, NoteMenuRows, lang);
  Caption(note.PopupMenu2, EditMenuRows, lang);
  Caption(note.PopupMenu3, SelectionMenuRows, lang);
}

void ShowMenuState(TNote& note) {
  FindMenuItem(note.PopupMenu1, "Alwaysontop1")->checked = note.Alwaysontop1Checked;
  FindMenuItem(note.PopupMenu2, "Alwaysontop2")->checked = note.Alwaysontop2Checked;
  FindMenuItem(note.PopupMenu2, "Undo1")->enabled = note.Undo1Enabled;
  FindMenuItem(note.PopupMenu2, "Cut2")->enabled = note.Cut2Enabled;
  FindMenuItem(note.PopupMenu2, "Copy2")->enabled = note.Copy2Enabled;
  FindMenuItem(note.PopupMenu2, "Paste2")->enabled = note.Paste2Enabled;
  FindMenuItem(note.PopupMenu2, "Delete2")->enabled = note.Delete2Enabled;
}

void RunNoteMenuCommand(TNote& note, std::string_view name) {
  if (name.empty())
    return;
  std::size_t index = 0;
  if (UrlItemIndex(name, index)) {
    note.OpenUrlItem(index);
    return;
  }
  if (!Run(note, NoteMenuRows, name) && !Run(note, EditMenuRows, name))
    Run(note, SelectionMenuRows, name);
}

std::string UrlItemName(std::size_t index) {
  return std::string(UrlItemPrefix) + std::to_string(index);
}

bool UrlItemIndex(std::string_view name, std::size_t& index) {
  if (!name.starts_with(UrlItemPrefix))
    return false;
  const std::string_view digits = name.substr(UrlItemPrefix.size());
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), index);
  return error == std::errc() && end == digits.data() + digits.size() && !digits.empty();
}

}  // namespace driftleaf
