// The tray menu: its design, the tray icon's callback that opens it, and its commands that need
// no dialog.

#include "app/TrayMenu.h"

#include "alarms/Ringing.h"
#include "app/TrayController.h"
#include "notes/Note.h"
#include "notes/NoteList.h"
#include "notes/Program.h"

namespace driftleaf {
namespace {

using Row = MenuRow<TrayController>;
constexpr Row Separator{};

constexpr Row TrayMenuTable[] = {
    {.name = "addNote",
     .captionRow = CaptionRow::AddNote,
     .glyph = GlyphAddNote,
     .click = &TrayController::addNote},
    {.name = "undo",
     .captionRow = CaptionRow::UndoDelete,
     .glyph = GlyphUndo,
     .click = &TrayController::undoDelete,
     .enabled = &TrayController::undoDeleteEnabled},
    Separator,
    {.name = "snapToGrid",
     .captionRow = CaptionRow::SnapToGrid,
     .click = &TrayController::toggleSnapToGrid,
     .checked = &TrayController::snapToGridTicked},
    Separator,
    {.name = "colour",
     .captionRow = CaptionRow::NewNoteColour,
     .glyph = GlyphColour,
     .click = &TrayController::chooseNewNoteColour},
    {.name = "font",
     .captionRow = CaptionRow::NewNoteFont,
     .glyph = GlyphFont,
     .click = &TrayController::chooseNewNoteFont},
    {.name = "language",
     .captionRow = CaptionRow::Language,
     .glyph = GlyphLanguage,
     .click = &TrayController::chooseLanguage},
    Separator,
    {.name = "about",
     .captionRow = CaptionRow::About,
     .glyph = GlyphAbout,
     .click = &TrayController::showAbout},
    {.name = "help",
     .captionRow = CaptionRow::Help,
     .glyph = GlyphHelp,
     .click = &TrayController::showHelp},
    Separator,
    {.name = "exit",
     .captionRow = CaptionRow::Exit,
     .glyph = GlyphExit,
     .click = &TrayController::exitProgram},
};

}  // namespace

std::span<const MenuRow<TrayController>> TrayMenuRows() {
  return TrayMenuTable;
}

std::vector<MenuItem> MakeTrayMenu() {
  return BuildMenu(TrayMenuRows());
}

void CaptionTrayMenu(std::vector<MenuItem>& menu, const LangTable& lang) {
  CaptionMenu(menu, TrayMenuRows(), lang);
}

void TrayController::trayMouse(std::uint32_t mouseMessage) {
  Platform& platform = program_.platform;
  // Only a right-button press, and not while a tray dialog or a note's dialog is open.
  if (mouseMessage != WM_RBUTTONDOWN || DialogOpen || program_.NoteDialogOpen)
    return;
  // Each item enabled and ticked by the controller's state as it stands now.
  UpdateMenu(TrayMenu, TrayMenuRows(), *this);
  const Point at = platform.desktop().cursorPos();
  // The menu holds the pointer while it is open, so a click anywhere else closes it; the
  // chosen item's command runs once it has closed.
  const std::string chosen = platform.menus().popup(TrayMenu, at);
  runTrayCommand(chosen);
}

void TrayController::runTrayCommand(const std::string& item) {
  ClickMenu(TrayMenuRows(), *this, item);
}

bool TrayController::undoDeleteEnabled() const {
  return !program_.UndoList.empty();
}

// The check mark shows the snapping switch, which moving and the store read.
bool TrayController::snapToGridTicked() const {
  return program_.SnapToGrid;
}

void TrayController::addNote() {
  AddNewNote(program_);
}

void TrayController::undoDelete() {
  for (Note* note : program_.UndoList) {
    note->Deleted = false;
    program_.selection.select(*note);
    note->window().show();
    // A note deleted while it rang comes back blinking.
    ResumeRinging(*note);
  }
  program_.UndoList.clear();
  // The restored notes' alarms count again.
  program_.alarms->buildDayPlan();
}

// A check item with no handler of its own: each click toggles its check mark.
void TrayController::toggleSnapToGrid() {
  program_.SnapToGrid = !program_.SnapToGrid;
  FindMenuItem(TrayMenu, "snapToGrid")->checked = program_.SnapToGrid;
}

}  // namespace driftleaf
