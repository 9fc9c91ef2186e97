// Moving notes by their text, alone or as the selection, with snapping; the selection rule.

#include "notes/Note.h"
#include "notes/NoteAlarms.h"
#include "notes/NoteList.h"
#include "notes/Program.h"

namespace driftleaf {

namespace {

constexpr std::int32_t SnapThreshold = 4;  // pixels, inclusive

// The grid line at or toward zero from t, when t is within the threshold past it.
bool Snap(std::int32_t t, std::int32_t& edge) {
  const std::int32_t s = t - t % GridStep;  // the remainder has the sign of t
  if (s - t > SnapThreshold || t - s > SnapThreshold)
    return false;
  edge = s;
  return true;
}

}  // namespace

void Note::textMouseDown(MouseButton button, std::int32_t x, std::int32_t y) {
  MoveToFront(program_, *this);
  // Touching a ringing note silences it.
  if (Ringing)
    program_.alarms->stopRinging(*this);
  // The other buttons open the note's menus.
  if (button != MouseButton::Left) {
    openMenuByMouse(x, y);
    return;
  }
  // In edit mode the click places the caret or selects text.
  if (Editing)
    return;
  PopupShown = false;
  window().focusSink();
  window().releaseCapture();
  window().setCapture(Capture::Text);
  Dragging = true;
  AnchorX = x;
  AnchorY = y;
}

void Note::dragMove(std::int32_t x, std::int32_t y) {
  if (x == AnchorX && y == AnchorY)
    return;
  // The whole selection by the same offset, this note first (it is at the front).
  if (Selected && program_.selection.count() > 1) {
    const std::int32_t anchorX = AnchorX, anchorY = AnchorY;
    for (Note* note : program_.NoteList) {
      if (note->selected())
        MoveBy(program_, *note, x, y, anchorX, anchorY);
    }
    SkipSelect = true;
    return;
  }
  MoveBy(program_, *this, x, y, AnchorX, AnchorY);
}

void Note::textMouseUp(MouseButton button, std::int32_t /*x*/, std::int32_t /*y*/) {
  window().releaseCapture();
  if (button == MouseButton::Left)
    ClickSelect(program_, *this);
  Dragging = false;
  if (!Editing)
    window().focusSink();
  // The fold-back test goes on working.
  if (Unfolded)
    window().setCapture(Capture::Text);
  RestoreZOrder(program_);
}

void MoveBy(Program& program, Note& note, std::int32_t x, std::int32_t y, std::int32_t anchorX,
            std::int32_t anchorY) {
  NoteWindow& window = note.window();
  const std::int32_t tx = window.left() + x - anchorX;
  const std::int32_t ty = window.top() + y - anchorY;
  if (!program.SnapToGrid) {
    window.setLeft(tx);
    window.setTop(ty);
    return;
  }
  // Each axis on its own, x first.
  std::int32_t edge = 0;
  if (Snap(tx, edge))
    window.setLeft(edge);
  if (Snap(ty, edge))
    window.setTop(edge);
}

void ClickSelect(Program& program, Note& note) {
  if (note.Editing)
    return;
  // The release ends a group move.
  if (note.SkipSelect) {
    note.SkipSelect = false;
    return;
  }
  const bool ctrl = program.platform.desktop().ctrlDown();
  if (!ctrl && !program.Closing) {
    for (Note* other : program.NoteList) {
      if (other == &note || !other->selected())
        continue;
      program.selection.deselect(*other);
      other->window().repaint();
    }
  }
  if (ctrl) {
    program.selection.toggle(note);
  } else {
    program.selection.selectOnly(note);
  }
  note.window().repaint();
}

}  // namespace driftleaf
