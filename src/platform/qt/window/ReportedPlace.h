#pragma once
// Where a note window stands as the window manager reports it, beside the place the program
// asked for: the reports are looked at once they have settled, a window left away from its place
// is asked back once, and where a window manager keeps it after that becomes the note's place.
// The note window keeps its place and size; this only reads the reports and decides.

#include <qwindowdefs.h>
#include <QPoint>
#include <QSize>
#include <QTimer>

#include <optional>

#include "platform/NoteWindow.h"

namespace driftleaf {

class DesktopPlacement;
class X11NoteWindows;

class ReportedPlace {
 public:
  // The note window the reports are of.
  class Window {
   public:
    virtual bool visible() const = 0;
    // Where the window is asked to stand, and its size, in logical pixels.
    virtual QPoint shownAt() const = 0;
    virtual QSize shownSize() const = 0;
    virtual WId id() const = 0;
    // Where the window manager keeps the window becomes the note's place.
    virtual void takePlace(QPoint at) = 0;
    // The window is asked to stand where it is shown again.
    virtual void moveToShownAt() = 0;

   protected:
    ~Window() = default;
  };

  ReportedPlace(Window& window, DesktopPlacement& placement, X11NoteWindows& windows);

  // A report of the window manager's: where the window stands, and whether it gave the window's
  // present size.
  void reported(QPoint at, bool ofPresentSize);
  // Where the window stands on the desktop, as last reported.
  QPoint standsAt() const;
  // The window was last reported away from where it is asked to stand.
  bool away() const;
  // The program moved or resized the window.
  void changedByProgram();
  // The program resized the window: a window away from its place asks for it again.
  void resized();
  // The window is shown: the reports start anew.
  void shown();

 private:
  void desktopMoved(QPoint at);
  void checkPlaced();
  void checkReported();
  // The window is larger than when it was last seen at its place: a window manager that moved it
  // meanwhile pushed it aside to fit it.
  bool pushedAside() const;
  void takePlace(QPoint at);

  Window& window_;
  DesktopPlacement& placement_;
  X11NoteWindows& windows_;
  bool changedSinceShown_ = false;  // the program moved or resized the window since its show
  // A window reported away from where it was asked to be is looked at again a moment later:
  // while a window manager takes a window in, Qt can report a position that the next report
  // takes back.
  QTimer placedCheck_;
  // Where the window manager last reported the window, and whether the window was asked back to
  // its place behind Qt's back since the program last moved, resized or showed it. A report away
  // from the place is looked at once the reports right behind it have come in (a drag's moves
  // are reported one after another), and the window is asked back once: a window manager that
  // keeps it elsewhere after a move or resize of the program's is not fought, and where it keeps
  // the window becomes the note's place (checkReported).
  std::optional<QPoint> reported_;
  bool reportedNow_ = false;  // the last report gave the window's present size
  bool askedAgain_ = false;
  // The window's size when it was last seen at its place (or took the place the window manager
  // kept it at): a window larger than that and away from its place was pushed aside.
  QSize sizeAtPlace_{NoteWindow::MinWidth, NoteWindow::MinHeight};
  // The window grew past that size since (a push the window manager may not have reported yet).
  bool grownUnseen_ = false;
  QTimer reportCheck_;
};

}  // namespace driftleaf
