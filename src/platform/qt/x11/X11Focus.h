#pragma once
// The keyboard focus of the note windows on the X display: asking for it and giving it up, the
// moment the notes refuse it after the program gave it up, handing the focus a note window gets
// on to the note's widget, and where the pointer is as the X server knows.

#include <qwindowdefs.h>
#include <QTimer>

#include <cstdint>
#include <unordered_set>

namespace driftleaf {

class X11Connection;
class X11NoteWindows;

class X11Focus {
 public:
  X11Focus(X11Connection& connection, X11NoteWindows& windows);
  X11Focus(const X11Focus&) = delete;
  X11Focus& operator=(const X11Focus&) = delete;

  // The window that has the keyboard focus, as the X server knows (one round trip); 0 for none.
  WId inputFocus();
  // Asks the window manager to give a note window the focus, as a pager asks.
  void activate(WId window);
  // The program gives up the keyboard focus, as to a desktop that takes it: the focus goes to
  // whatever window the pointer is on (the root window, which no program reads keys from).
  void dropFocus();
  // A FocusIn report: a note window's is handled here (true); false for any other window's.
  bool focusReported(const void* message);

  // True when the window on top under the pointer is a note window (a few round trips).
  bool pointerOnNote();
  // True when a mouse button is held, as the X server knows (one round trip).
  bool pointerButtonsHeld();
  // True when the pointer is on the bare desktop: the root window, with no window under it.
  bool pointerOnBareDesktop();

 private:
  void takeFocusAgain();

  X11Connection& connection_;
  X11NoteWindows& windows_;
  // The note windows that take no focus for a moment after the program gave it up (dropFocus),
  // and the timer that ends the moment.
  std::unordered_set<std::uint32_t> refusingFocus_;
  QTimer focusRefusal_;
};

}  // namespace driftleaf
