#pragma once
// The program's side of the X display: the connection and the parts that use it, made in this
// order and gone in the reverse (the event filter first). On another platform every part does
// nothing.

#include "platform/qt/x11/X11Connection.h"
#include "platform/qt/x11/X11EventFilter.h"
#include "platform/qt/x11/X11Focus.h"
#include "platform/qt/x11/X11NoteWindows.h"
#include "platform/qt/x11/X11Pictures.h"
#include "platform/qt/x11/X11RawInput.h"
#include "platform/qt/x11/X11Repaints.h"
#include "platform/qt/x11/X11Stacking.h"

namespace driftleaf {

struct X11Display {
  X11Connection connection;
  X11Pictures pictures{connection};
  X11NoteWindows windows{connection, pictures};
  X11Repaints repaints{windows, pictures};
  X11Stacking stacking{connection};
  X11Focus focus{connection, windows};
  X11RawInput rawInput{connection};
  X11EventFilter filter{connection, windows, repaints, focus, rawInput};
};

}  // namespace driftleaf
