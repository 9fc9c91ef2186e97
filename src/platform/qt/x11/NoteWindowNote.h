#pragma once
// The note a note window of the program's own stands for, as the X display's parts ask it.
// A note's widget gets a window of Qt's only once the note is first reached (the pointer comes
// onto it, a button or the window manager's focus): Qt's window for a widget costs the X server
// and the program far more than the note window itself, and most notes of a thousand are never
// touched in a session. Until then the note is asleep, and its window shows an image of its
// widget.

#include <qwindowdefs.h>
#include <QPoint>
#include <QSize>

namespace driftleaf {

class NoteWindowNote {
 public:
  virtual ~NoteWindowNote() = default;
  // True once the widget's window of Qt's is inside the note window.
  virtual bool awake() const = 0;
  // The pointer, a button or the focus reached the note window: the widget gets its window now.
  virtual void awaken() = 0;
  // The window is shown again from an image of the widget (the note is asleep).
  virtual void paintAsleep() = 0;
  // The window manager asks the note to close (Alt+F4, its menu).
  virtual void closeAsked() = 0;
  // The window a map of the program's (X11NoteWindows::map) asked for is on the screen now.
  virtual void mapped() = 0;
  // The window manager reports where the note window stands and its size, in device pixels as
  // the X server gives them.
  virtual void placeReported(QPoint at, QSize size) = 0;
  // The X window of the awake note's widget: the focus the note window gets, and the keys and
  // the pointer's events that reach it, go on to this window.
  virtual WId contentWindow() = 0;
  // True when the awake note's widget has Qt's focus window.
  virtual bool contentFocused() const = 0;
};

}  // namespace driftleaf
