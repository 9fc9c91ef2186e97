// Moving notes by their text, alone or as the selection, with snapping; the selection rule.

#include "notes/Note.h"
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

void TNote::Memo1MouseDown(MouseButton button, std::int32_t x, std::int32_t y) {
  // 1.
  MoveToFront(program_, *this);
  // 2. Touching a ringing note silences it.
  if (Ringing)
    StopRinging();
  // 3. The other buttons open the note's menus.
  if (button != MouseButton::Left) {
    OpenMenuByMouse(x, y);
    return;
  }
  // 4. In edit mode the click places the caret or selects text.
  if (Editing)
    return;
  // 5.
  PopupShown = false;
  // 6.
  window().focusSink();
  // 7.
  window().releaseCapture();
  window().setCapture(Capture::Text);
  // 8.
  Dragging = true;
  AnchorX = x;
  AnchorY = y;
}

void TNote::DragMove(std::int32_t x, std::int32_t y) {
  // 1.
  if (x == AnchorX && y == AnchorY)
    return;
  // 2. The whole selection by the same offset, this note first (it is at the front).
  if (Selected && program_.SelectedCount > 1) {
    const std::int32_t anchorX = AnchorX, anchorY = AnchorY;
    for (TNote* note : program_.NoteList) {
      if (note->Selected)
        MoveBy(program_, *note, x, y, anchorX, anchorY);
    }
    SkipSelect = true;
    return;
  }
  // 3.
  MoveBy(program_, *this, x, y, AnchorX, AnchorY);
}

void TNote::Memo1MouseUp(MouseButton button, std::int32_t /*x*/, std::int32_t /*y*/) {
  // 1.
  window().releaseCapture();
  // 2.
  if (button == MouseButton::Left)
    ClickSelect(program_, *this);
  // 3.
  Dragging = false;
  // 4.
  if (!Editing)
    window().focusSink();
  // 5. The fold-back test goes on working.
  if (Unfolded)
    window().setCapture(Capture::Text);
  // 6.
  RestoreZOrder(program_);
}

void TNote::StopRinging() {
  // The blink ends with the alarm; restoring its colours belongs to the alarms.
  Ringing = false;
}

void MoveBy(Program& program, TNote& note, std::int32_t x, std::int32_t y, std::int32_t anchorX,
            std::int32_t anchorY) {
  NoteWindow& window = note.window();
  // 1.
  const std::int32_t tx = window.left() + x - anchorX;
  const std::int32_t ty = window.top() + y - anchorY;
  // 2.
  if (!program.SnapToGrid) {
    window.setLeft(tx);
    window.setTop(ty);
    return;
  }
  // 3. Each axis on its own, x first.
  std::int32_t edge = 0;
  if (Snap(tx, edge))
    window.setLeft(edge);
  if (Snap(ty, edge))
    window.setTop(edge);
}

void ClickSelect(Program& program, TNote& note) {
  // 1.
  if (note.Editing)
    return;
  // 2. The release ends a group move.
  if (note.SkipSelect) {
    note.SkipSelect = false;
    return;
  }
  // 3.
  const bool ctrl = program.platform.desktop().ctrlDown();
  // 4.
  if (!ctrl && !program.Closing) {
    for (TNote* other : program.NoteList) {
      if (other == &note || !other->Selected)
        continue;
      other->Selected = false;
      other->window().repaint();
    }
  }
  if (ctrl) {
    // 5.
    note.Selected = !note.Selected;
    program.SelectedCount += note.Selected ? 1 : -1;
  } else {
    // 6.
    program.SelectedCount = 0;
    note.Selected = true;
    ++program.SelectedCount;
  }
  // 7.
  note.window().repaint();
}

}  // namespace driftleaf
