// The note's menus as they open and close, the focus sink's keys, and the commands that need no
// dialog: Add New Note, the two deletes, Always on Top and opening an address.

#include <algorithm>

#include "notes/Note.h"
#include "notes/NoteAlarms.h"
#include "notes/NoteList.h"
#include "notes/NoteMenus.h"
#include "notes/Program.h"
#include "notes/Sizing.h"
#include "notes/UrlMenu.h"

namespace driftleaf {
namespace {

void BuildDayPlan(Program& program) {
  program.alarms->buildDayPlan();
}

// A deleted note leaves the screen: it stops following the pointer and, if it was open on hover,
// folds back into its own band, so that an undo brings it back as it was before the pointer
// opened it.
void HideDeletedNote(Program& program, Note& note) {
  note.window().releaseCapture();
  if (note.Unfolded) {
    note.Unfolded = false;
    Fold(note);
    program.platform.desktop().restack({{&note.window(), note.ZOrderAfter}});
  }
  note.window().hide();
}

}  // namespace

void Note::openMenuByMouse(std::int32_t x, std::int32_t y) {
  // The hover rule at the press point: a folded note opens to its text before its menu shows.
  textMouseMove(x, y);
  updateEditMenu();
  // The window is not brought to the foreground first: the open menu holds the pointer and the
  // keyboard, so a click anywhere else closes it.
  const Point at = program_.platform.desktop().cursorPos();
  if (Editing) {
    popUpNoteMenu(EditMenu, at);
  } else if (program_.selection.count() >= 2) {
    popUpNoteMenu(SelectionMenu, at);
  } else {
    popUpNoteMenu(NoteMenu, at);
  }
}

void Note::textContextMenu(bool& handled) {
  handled = true;
  const Point at = program_.platform.desktop().cursorPos();
  updateEditMenu();
  popUpNoteMenu(EditMenu, at);
}

void Note::sinkContextMenu(bool& handled) {
  handled = true;
  const Point at = program_.platform.desktop().cursorPos();
  popUpNoteMenu(NoteMenu, at);
}

void Note::popUpNoteMenu(const std::vector<MenuItem>& menu, Point at) {
  menuOpening();
  ShowMenuState(*this);
  const std::string chosen = program_.platform.menus().popup(menu, at);
  RunNoteMenuCommand(*this, chosen);
  // A note still open on hover takes the hover test at the pointer once its menu has closed and
  // the command has run: on the strip it had it stays open, elsewhere it folds back. Otherwise
  // it would stay unfolded above every window, following the pointer, until another program
  // is activated.
  if (Unfolded && !Editing) {
    PopupShown = false;
    const Point pointer = program_.platform.desktop().cursorPos();
    hoverMove(pointer.x - window().left() - NoteWindow::TextInset,
              pointer.y - window().top() - NoteWindow::TextInset);
  }
}

void Note::menuOpening() {
  PopupShown = true;
  if (!Editing)
    window().focusSink();
  MenuItem& addressMenu = *FindMenuItem(NoteMenu, "addresses");
  BuildUrlMenu(textControl(), addressMenu, UrlAddresses);
  addressMenu.enabled = hasAddresses();
}

void Note::sinkKeyDown(std::uint16_t& key, ShiftState /*shift*/) {
  if (key == VK_DELETE) {
    deleteSelection();
  } else if (key == VK_INSERT) {
    addNote();
  }
}

void Note::addNote() {
  InCommand = false;
  if (Unfolded || Editing) {
    window().releaseCapture();
    Fold(*this);
  }
  // Editing ends without the steps of leaving edit mode.
  Editing = false;
  if (!OnTopChecked)
    ZOrderAfter = HWND_BOTTOM;
  Unfolded = false;
  RestoreZOrder(program_);
  AddNewNote(program_);
}

void Note::deleteNote() {
  InCommand = false;
  // The notes of an earlier delete stay hidden for good.
  program_.UndoList.clear();
  program_.UndoList.push_back(this);
  Deleted = true;
  program_.selection.deselect(*this);
  HideDeletedNote(program_, *this);
  BuildDayPlan(program_);
}

void Note::deleteSelection() {
  InCommand = false;
  // With no note selected nothing changes: a second Delete, or a key repeat, must not empty
  // UndoList and lose the notes of the last delete for good.
  const auto& list = program_.NoteList;
  if (std::none_of(list.begin(), list.end(), [](const Note* n) { return n->selected(); }))
    return;
  program_.UndoList.clear();
  for (Note* note : list) {
    if (!note->selected())
      continue;
    note->Deleted = true;
    program_.selection.deselect(*note);
    HideDeletedNote(program_, *note);
    program_.UndoList.push_back(note);
  }
  program_.selection.clearCount();
  BuildDayPlan(program_);
}

void Note::toggleAlwaysOnTop() {
  InCommand = true;
  window().releaseCapture();
  // Only a note open on hover folds back: a note sized by "Fix Size", or never opened, keeps
  // its size.
  const bool wasUnfolded = Unfolded;
  Unfolded = false;
  // Each item flips its own tick; both start unticked and the store ticks both together.
  OnTopChecked = !OnTopChecked;
  EditMenuOnTopChecked = !EditMenuOnTopChecked;
  ZOrderAfter = OnTopChecked ? HWND_TOPMOST : HWND_BOTTOM;
  // At once into the topmost band, or to the bottom of the window stack.
  program_.platform.desktop().restack({{&window(), ZOrderAfter}});
  if (!Editing && wasUnfolded)
    Fold(*this);
  InCommand = false;
  PopupShown = false;
}

// Only an http, https or ftp address is handed on, as it is written; anything else opens
// nothing, as a failed open would.
void Note::openAddress(std::size_t item) {
  if (item >= UrlAddresses.size() || !IsWebAddress(UrlAddresses[item]))
    return;
  program_.platform.shell().openAddress(UrlAddresses[item]);
}

void Note::close() {
  FreeSubItems(*FindMenuItem(NoteMenu, "addresses"), UrlAddresses);
}

}  // namespace driftleaf
