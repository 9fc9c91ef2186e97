// The hover unfold and fold-back, activation and deactivation, and the two size commands.

#include "notes/Note.h"
#include "notes/NoteHost.h"
#include "notes/NoteList.h"
#include "notes/Program.h"
#include "notes/Sizing.h"

namespace driftleaf {

void Note::hoverMove(std::int32_t x, std::int32_t y) {
  Desktop& desktop = program_.platform.desktop();
  if (!Unfolded) {
    // The mouse has just come onto the text. A note that keeps following the pointer after
    // it folded (its capture outlives the unfold, as after edit mode) opens only when the
    // pointer is on its text again.
    if (x < 0 || y < 0 || x >= window().width() - NoteWindow::TextMargins ||
        y >= window().height() - NoteWindow::TextMargins)
      return;
    SaveSize(*this);
    Unfolded = true;
    GrowToText(program_.platform.metrics(), *this);
    MoveToFront(program_, *this);
    desktop.restack({{&window(), HWND_TOPMOST}});
    window().setCapture(Capture::Text);
    return;
  }
  // Still on the text area the folded note had, plus one column and one row.
  if (x >= 0 && x <= SavedWidth - NoteWindow::TextMargins && y >= 0 &&
      y <= SavedHeight - NoteWindow::TextMargins)
    return;
  if (PopupShown)
    return;
  window().releaseCapture();
  Unfolded = false;
  RestoreZOrder(program_);
  Fold(*this);
}

void Note::beginSizeCommand() {
  InCommand = true;
  window().releaseCapture();
  Unfolded = false;
  Editing = false;
  window().focusSink();
  textControl().setCursor(CursorShape::Arrow);
}

void Note::minimize() {
  const TextMetrics& metrics = program_.platform.metrics();
  beginSizeCommand();
  window().setHeight(LineHeight(metrics, textControl()) + NoteWindow::TextMargins);
  window().setWidth(FirstLineWidth(metrics, textControl()) + FittedWidthMargins);
  if (!OnTopChecked)
    ZOrderAfter = HWND_BOTTOM;
  MoveToFront(program_, *this);
  RestoreZOrder(program_);
  InCommand = false;
  PopupShown = false;
}

void Note::fixSize() {
  beginSizeCommand();
  if (!OnTopChecked)
    ZOrderAfter = HWND_BOTTOM;
  MoveToFront(program_, *this);
  FitToText(program_.platform.metrics(), *this);
  RestoreZOrder(program_);
  InCommand = false;
  PopupShown = false;
}

void Note::activated() {
  MoveToFront(program_, *this);
  if (!Editing)
    window().focusSink();
}

void Note::deactivated() {
  PopupShown = false;
  // A dialog of the note's own command is open while it is being edited.
  if (InCommand && Editing)
    return;
  if (Editing)
    leaveEditing();
  textControl().setCursor(CursorShape::Arrow);
  if (Unfolded && !InCommand) {
    Unfolded = false;
    Fold(*this);
    if (program_.host->tickRunning())
      RestoreZOrder(program_);
  }
}

}  // namespace driftleaf
