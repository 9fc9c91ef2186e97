#pragma once
// What the desktop does with the places the program asks for its note windows. Most window
// managers put a window where the program asks; some desktops place every window themselves (a
// Wayland compositor does so with its X11 windows), and there a note can neither stand at its
// place nor be moved. The note windows keep their places all the same; this object notices such
// a desktop and says so, once.

#include <QPoint>
#include <QRect>

#include <memory>

class QScreen;
class QWidget;

namespace driftleaf {

class DesktopPlacement {
 public:
  // `placesItself`: the desktop is known from the start to place windows itself
  // (X11Connection::desktopPlacesWindows).
  explicit DesktopPlacement(bool placesItself);
  ~DesktopPlacement();
  DesktopPlacement(const DesktopPlacement&) = delete;
  DesktopPlacement& operator=(const DesktopPlacement&) = delete;

  // True once a window was seen placed by the desktop instead of where it was asked to be.
  bool placesWindowsItself() const { return placesItself_; }

  // A window shown at `asked`, and not moved or resized by the program since, stands at
  // `actual`. A window manager may move a window that passes the edge of the screen, so only a
  // place that lies wholly on a screen and was not honoured tells that the desktop places
  // windows itself; then the notice shows.
  void windowPlaced(const QRect& asked, QPoint actual);

  // A note window is shown: where the desktop is known to place windows itself, the notice
  // shows with the first one.
  void noteShown();

 private:
  bool placesItself_ = false;
  std::unique_ptr<QWidget> notice_;
  void showNotice();
};

// Where a window of `place`'s size is shown so that it can be reached: its own place when that
// overlaps a screen, otherwise the nearest position at which it lies on the free area (without
// panels) of the nearest screen. Unchanged when there is no screen.
QPoint NearestOnScreen(const QRect& place);

// The program's places are Qt's logical pixels. Each screen keeps its top-left corner where the
// X server has it and is scaled from there by its own factor (QT_SCREEN_SCALE_FACTORS can give
// each monitor its own), so a place maps to the X server's pixels by the screen it lies on: the
// screen whose area holds it, else the nearest one. None when there is no screen.
QScreen* ScreenAt(QPoint logical);
qreal ScaleAt(QPoint logical);
QPoint DevicePoint(QPoint logical);
// The other way: the screen whose area on the X server holds the point, else the nearest one.
QPoint LogicalPoint(QPoint device);

}  // namespace driftleaf
