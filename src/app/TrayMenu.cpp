// The tray menu: its design, the tray icon's callback that opens it, and its commands that need
// no dialog.

#include "app/TrayMenu.h"

#include "alarms/Ringing.h"
#include "app/Form1.h"
#include "notes/Note.h"
#include "notes/NoteList.h"
#include "notes/Program.h"

namespace driftleaf {
namespace {

using Row = MenuRow<TForm1>;

constexpr Row PopupMenu1Rows[] = {
    {.name = "Add1", .captionRow = 2, .glyph = GlyphAddNote, .click = &TForm1::Add1Click},
    {.name = "Undo1",
     .captionRow = 65,
     .glyph = GlyphUndo,
     .click = &TForm1::Undo1Click,
     .enabled = &TForm1::Undo1Enabled},
    {.name = "N1"},
    {.name = "SnaptoGrid1",
     .captionRow = 59,
     .click = &TForm1::SnaptoGrid1Click,
     .checked = &TForm1::SnaptoGrid1Checked},
    {.name = "N2"},
    {.name = "Color1", .captionRow = 3, .glyph = GlyphColour, .click = &TForm1::Color1Click},
    {.name = "Font1", .captionRow = 4, .glyph = GlyphFont, .click = &TForm1::Font1Click},
    {.name = "Language1",
     .captionRow = 55,
     .glyph = GlyphLanguage,
     .click = &TForm1::Language1Click},
    {.name = "N3"},
    {.name = "About1", .captionRow = 5, .glyph = GlyphAbout, .click = &TForm1::About1Click},
    {.name = "Help1", .captionRow = 6, .glyph = GlyphHelp, .click = &TForm1::Help1Click},
    {.name = "N4"},
    {.name = "Exit1", .captionRow = 7, .glyph = GlyphExit, .click = &TForm1::Exit1Click},
};

}  // namespace

std::span<const MenuRow<TForm1>> TrayMenuRows() {
  return PopupMenu1Rows;
}

std::vector<MenuItem> DesignPopupMenu1() {
  return BuildMenu(TrayMenuRows());
}

void CaptionController(std::vector<MenuItem>& PopupMenu1, const LangTable& lang) {
  CaptionMenu(PopupMenu1, TrayMenuRows(), lang);
}

void TForm1::TrayCallback(std::uint32_t mouseMessage) {
  Platform& platform = program_.platform;
  // Only a right-button press, and not while a tray dialog or a note's dialog is open.
  if (mouseMessage != WM_RBUTTONDOWN || DialogOpen || program_.NoteDialogOpen)
    return;
  // Each item enabled and ticked by the controller's state as it stands now.
  UpdateMenu(PopupMenu1, TrayMenuRows(), *this);
  const Point at = platform.desktop().cursorPos();
  // The menu holds the pointer while it is open, so a click anywhere else closes it; the
  // chosen item's command runs once it has closed.
  const std::string chosen = platform.menus().popup(PopupMenu1, at);
  PopupMenu1Click(chosen);
}

void TForm1::PopupMenu1Click(const std::string& item) {
  ClickMenu(TrayMenuRows(), *this, item);
}

bool TForm1::Undo1Enabled() const {
  return !program_.UndoList.empty();
}

// The check mark shows the snapping switch, which moving and the store read.
bool TForm1::SnaptoGrid1Checked() const {
  return program_.SnapToGrid;
}

void TForm1::Add1Click() {
  AddNewNote(program_);
}

void TForm1::Undo1Click() {
  for (TNote* note : program_.UndoList) {
    note->Deleted = false;
    note->Selected = true;
    ++program_.SelectedCount;
    note->window().show();
    // A note deleted while it rang comes back blinking.
    ResumeRinging(*note);
  }
  program_.UndoList.clear();
  // The restored notes' alarms count again.
  program_.alarms->BuildDayPlan();
}

// A check item with no handler of its own: each click toggles its check mark.
void TForm1::SnaptoGrid1Click() {
  program_.SnapToGrid = !program_.SnapToGrid;
  FindMenuItem(PopupMenu1, "SnaptoGrid1")->checked = program_.SnapToGrid;
}

}  // namespace driftleaf
