// The tray menu: its design, the tray icon's callback that opens it, and its commands that need
// no dialog.

#include "app/TrayMenu.h"

#include "app/Form1.h"
#include "notes/Note.h"
#include "notes/NoteList.h"
#include "notes/Program.h"

namespace driftleaf {
namespace {

MenuItem Item(const char* name, int glyph) {
  MenuItem item;
  item.name = name;
  item.glyph = glyph;
  return item;
}

MenuItem Separator(const char* name) {
  MenuItem item;
  item.name = name;
  item.separator = true;
  return item;
}

}  // namespace

std::vector<MenuItem> DesignPopupMenu1() {
  return {
      Item("Add1", GlyphAddNote),
      Item("Undo1", GlyphUndo),
      Separator("N1"),
      Item("SnaptoGrid1", -1),  // a check item
      Separator("N2"),
      Item("Color1", GlyphColour),
      Item("Font1", GlyphFont),
      Item("Language1", GlyphLanguage),
      Separator("N3"),
      Item("About1", GlyphAbout),
      Item("Help1", GlyphHelp),
      Separator("N4"),
      Item("Exit1", GlyphExit),
  };
}

void TForm1::TrayCallback(std::uint32_t mouseMessage) {
  Platform& platform = program_.platform;
  // 1. Only a right-button press, and not while a tray dialog or a note's dialog is open.
  if (mouseMessage != WM_RBUTTONDOWN || DialogOpen || program_.NoteDialogOpen)
    return;
  // 2. (The check mark shows the snapping switch, which moving and the store read.)
  FindMenuItem(PopupMenu1, "Undo1")->enabled = !program_.UndoList.empty();
  FindMenuItem(PopupMenu1, "SnaptoGrid1")->checked = program_.SnapToGrid;
  // 3.
  const Point at = platform.desktop().cursorPos();
  // 4. Nothing to bring forward first: the menu holds the pointer while it is open, so a click
  // anywhere else closes it.
  // 5.
  const std::string chosen = platform.menus().popup(PopupMenu1, at);
  // 6. An empty message to the controller after the menu closes has no counterpart here: no
  // message loop of the menu's own is left to wake.
  PopupMenu1Click(chosen);
}

void TForm1::PopupMenu1Click(const std::string& item) {
  if (item == "Add1")
    Add1Click();
  else if (item == "Undo1")
    Undo1Click();
  else if (item == "SnaptoGrid1")
    SnaptoGrid1Click();
  else if (item == "Color1")
    Color1Click();
  else if (item == "Font1")
    Font1Click();
  else if (item == "Language1")
    Language1Click();
  else if (item == "About1")
    About1Click();
  else if (item == "Help1")
    Help1Click();
  else if (item == "Exit1")
    Exit1Click();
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
  }
  program_.UndoList.clear();
  // The restored notes' alarms count again.
  if (program_.alarms != nullptr)
    program_.alarms->BuildDayPlan();
}

// A check item with no handler of its own: each click toggles its check mark.
void TForm1::SnaptoGrid1Click() {
  program_.SnapToGrid = !program_.SnapToGrid;
  FindMenuItem(PopupMenu1, "SnaptoGrid1")->checked = program_.SnapToGrid;
}

}  // namespace driftleaf
