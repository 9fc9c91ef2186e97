// The note's margin: resizing by dragging it, its cursors, and the note's painted frame.

#include "notes/Note.h"
#include "notes/NoteList.h"
#include "notes/Program.h"

namespace driftleaf {

namespace {
// A press on the margin records which edges it is near, each move while the button is held turns
// the pointer's offset into a new size, and the release hands stacking back to the note list.
// Between press and release the Sizing flag separates a drag from plain hovering, where a move
// just picks a cursor. Positions are relative to the window, which is why the left and top edges
// need different arithmetic from the right and bottom ones.
constexpr std::int32_t Inset = NoteWindow::TextInset;
// A press this close to an edge of the window resizes that edge.
constexpr std::int32_t ResizeEdge = 5;
}  // namespace

void Note::marginMouseDown(MouseButton /*button*/, std::int32_t x, std::int32_t y) {
  const std::int32_t w = window().width();
  const std::int32_t h = window().height();
  MoveToFront(program_, *this);
  if (!Editing)
    window().focusSink();
  LastX = x;
  LastY = y;
  AnchorX = x;
  AnchorY = y;
  // A note open on hover holds the capture for its text; the drag needs it for the window, so that
  // moves keep arriving outside the margin.
  window().releaseCapture();
  window().setCapture(Capture::Window);
  Sizing = true;
  SizeWidth = false;
  SizeHeight = false;
  // The four tests are independent, so a corner press sets both axes: in a 200 wide note, x from
  // 195 to 199 takes the right edge and 0 to 4 the left. A press near no edge leaves both flags
  // false and resizes nothing.
  if (w - ResizeEdge <= x && x < w) {
    SizeFromRight = true;
    SizeWidth = true;
  }
  if (0 <= x && x < ResizeEdge) {
    SizeFromRight = false;
    SizeWidth = true;
  }
  if (h - ResizeEdge <= y && y < h) {
    SizeFromBottom = true;
    SizeHeight = true;
  }
  if (0 <= y && y < ResizeEdge) {
    SizeFromBottom = false;
    SizeHeight = true;
  }
  program_.platform.desktop().restack({{&window(), HWND_TOPMOST}});
}

void Note::marginMouseMove(std::int32_t x, std::int32_t y) {
  if (!Sizing) {
    window().setCursor(marginCursor(x, y));
    return;
  }
  const std::int32_t w = window().width();
  const std::int32_t h = window().height();
  if (SizeWidth) {
    if (SizeFromRight) {
      window().setWidth(w + x - LastX);
    } else {
      // The window moves with its left edge, so x - AnchorX is the movement since the last step.
      const std::int32_t d = x - AnchorX;
      // Shrinking stops at the minimum with the right edge held in place. The early return leaves
      // LastY alone, so a bottom edge dragged along catches up on a later step.
      if (w - d <= NoteWindow::MinWidth && d > 0) {
        window().setLeft(window().left() + w - NoteWindow::MinWidth);
        window().setWidth(NoteWindow::MinWidth);
        return;
      }
      // With width 200, AnchorX 2 and x at -8, d is -10: the left edge moves out by 10 and the
      // width becomes 210.
      window().setLeft(window().left() + d);
      window().setWidth(w - d);
    }
  }
  if (SizeHeight) {
    if (SizeFromBottom) {
      window().setHeight(h + y - LastY);
    } else {
      const std::int32_t d = y - AnchorY;
      if (h - d <= NoteWindow::MinHeight && d > 0) {
        window().setTop(window().top() + h - NoteWindow::MinHeight);
        window().setHeight(NoteWindow::MinHeight);
        return;
      }
      window().setTop(window().top() + d);
      window().setHeight(h - d);
    }
  }
  LastY = y;
  LastX = x;
  window().repaint();
}

void Note::marginMouseUp(MouseButton /*button*/, std::int32_t /*x*/, std::int32_t /*y*/) {
  window().releaseCapture();
  Sizing = false;
  RestoreZOrder(program_);
}

CursorShape Note::marginCursor(std::int32_t x, std::int32_t y) const {
  const std::int32_t mL = Inset;
  const std::int32_t mT = Inset;
  // The last column that still belongs to the text, so only positions beyond it count as margin.
  const std::int32_t mR = Inset + (window().width() - NoteWindow::TextMargins) - 1;
  const std::int32_t mB = Inset + (window().height() - NoteWindow::TextMargins) - 1;
  // Each later match replaces an earlier one.
  CursorShape shape = CursorShape::Default;
  if (x > mR)
    shape = CursorShape::SizeWE;
  if (y > mB)
    shape = CursorShape::SizeNS;
  if (x < mL)
    shape = CursorShape::SizeWE;
  if (y < mT)
    shape = CursorShape::SizeNS;
  if (x > mR && y > mB)
    shape = CursorShape::SizeNWSE;
  if (x < mL && y < mT)
    shape = CursorShape::SizeNWSE;
  if (x < mL && y > mB)
    shape = CursorShape::SizeNESW;
  if (x > mR && y < mT)
    shape = CursorShape::SizeNESW;
  return shape;
}

void Note::paint(Canvas& canvas) {
  const std::int32_t w = window().width();
  const std::int32_t h = window().height();
  const Colour background = window().colour();
  if (Selected) {
    canvas.dottedRectangle(1, 1, w - 1, h - 1, textControl().font().colour, background);
  } else {
    // Drawn in the background colour, the frame is invisible.
    canvas.dottedRectangle(1, 1, w, h, background, background);
  }
}

}  // namespace driftleaf
