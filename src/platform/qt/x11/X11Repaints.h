#pragma once
// What the note windows show again at the end of the loop's turn: the asleep notes changed in
// the turn are painted again from their widgets, and the awake notes' widgets' Expose reports,
// folded per window (ExposeFold) rather than handed to Qt, are shown again from what Qt has
// painted.

#include <qwindowdefs.h>
#include <QObject>

#include <cstdint>
#include <unordered_set>

#include "platform/qt/x11/ExposeFold.h"

namespace driftleaf {

class X11NoteWindows;
class X11Pictures;

class X11Repaints {
 public:
  X11Repaints(X11NoteWindows& windows, X11Pictures& pictures)
      : windows_(windows), pictures_(pictures) {}
  X11Repaints(const X11Repaints&) = delete;
  X11Repaints& operator=(const X11Repaints&) = delete;

  // The asleep note's window is shown again from its widget at the end of the loop's turn.
  void paintLater(WId window);
  // An Expose report: a note window's or a note widget's is taken out of Qt's way (true); false
  // for any other window's.
  bool exposed(const void* message);

 private:
  bool noteWindowExposed(const void* message);
  bool contentExposed(const void* message);
  // The turn's Exposes are settled once the events read in this turn are handled.
  void endOfTurn();
  // The end of the turn: each note window exposed since shows that area again from what Qt has
  // painted, as Qt does for an Expose when nothing in the window waits to be painted.
  void showExposed();

  X11NoteWindows& windows_;
  X11Pictures& pictures_;
  // Asleep notes whose windows are shown again at the end of the turn.
  std::unordered_set<std::uint32_t> asleepToPaint_;
  ExposeFold exposes_;
  // The end of the turn is on its way; it goes with this object.
  bool posted_ = false;
  QObject posts_;
};

}  // namespace driftleaf
