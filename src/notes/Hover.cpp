// The hover unfold and fold-back, activation and deactivation, and the two size commands.

#include "notes/Note.h"
#include "notes/NoteHost.h"
#include "notes/NoteList.h"
#include "notes/Program.h"
#include "notes/Sizing.h"

namespace driftleaf {

void TNote::HoverMove(std::int32_t x, std::int32_t y) {
  Desktop& desktop = program_.platform.desktop();
  if (!Unfolded) {
    // The mouse has just come onto the text. A note that keeps following the pointer after
    // it folded (its capture outlives the unfold, as after edit mode) opens only when the
    // pointer is on its text again.
    if (x < 0 || y < 0 || x >= window().width() - 2 * NoteWindow::TextInset ||
        y >= window().height() - 2 * NoteWindow::TextInset)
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
  if (x >= 0 && x <= SavedWidth - 6 && y >= 0 && y <= SavedHeight - 6)
    return;
  if (PopupShown)
    return;
  window().releaseCapture();
  Unfolded = false;
  RestoreZOrder(program_);
  Fold(*this);
}

void TNote::BeginSizeCommand() {
  InCommand = true;
  window().releaseCapture();
  Unfolded = false;
  Editing = false;
  window().focusSink();
  Memo1().setCursor(CursorShape::Arrow);
}

void TNote::Minimaze1Click() {
  const TextMetrics& metrics = program_.platform.metrics();
  BeginSizeCommand();
  window().setHeight(LineHeight(metrics, Memo1()) + 6);
  window().setWidth(FirstLineWidth(metrics, Memo1()) + 8);
  if (!Alwaysontop1Checked)
    ZOrderAfter = HWND_BOTTOM;
  MoveToFront(program_, *this);
  RestoreZOrder(program_);
  InCommand = false;
  PopupShown = false;
}

void TNote::Maximize1Click() {
  BeginSizeCommand();
  if (!Alwaysontop1Checked)
    ZOrderAfter = HWND_BOTTOM;
  MoveToFront(program_, *this);
  FitToText(program_.platform.metrics(), *this);
  RestoreZOrder(program_);
  InCommand = false;
  PopupShown = false;
}

void TNote::Activated() {
  MoveToFront(program_, *this);
  if (!Editing)
    window().focusSink();
}

void TNote::Deactivated() {
  PopupShown = false;
  // A dialog of the note's own command is open while it is being edited.
  if (InCommand && Editing)
    return;
  if (Editing)
    LeaveEditing();
  Memo1().setCursor(CursorShape::Arrow);
  if (Unfolded && !InCommand) {
    Unfolded = false;
    Fold(*this);
    if (program_.host->Timer1Enabled())
      RestoreZOrder(program_);
  }
}

}  // namespace driftleaf
