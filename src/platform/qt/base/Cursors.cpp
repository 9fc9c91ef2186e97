/*
 * Maps a cursor shape to one of Qt's standard cursors; the default shape, and a value that matches
 * no case, give the plain arrow.
 */
#include "platform/qt/base/Cursors.h"

namespace driftleaf {

QCursor toQCursor(CursorShape shape) {
  switch (shape) {
    case CursorShape::Default:
    case CursorShape::Arrow:
      return Qt::ArrowCursor;
    case CursorShape::IBeam:
      return Qt::IBeamCursor;
    case CursorShape::SizeWE:
      return Qt::SizeHorCursor;
    case CursorShape::SizeNS:
      return Qt::SizeVerCursor;
    case CursorShape::SizeNWSE:
      return Qt::SizeFDiagCursor;
    case CursorShape::SizeNESW:
      return Qt::SizeBDiagCursor;
  }
  return Qt::ArrowCursor;
}

}  // namespace driftleaf
