#include "platform/qt/window/ReportedPlace.h"

#include <QRect>

#include "platform/qt/window/DesktopPlacement.h"
#include "platform/qt/x11/X11NoteWindows.h"

namespace driftleaf {
namespace {

// How long after a window was reported away from its place it is looked at again.
constexpr int PlacedCheckMs = 1000;
// How long after the window manager reported a window away from its place the report is looked
// at.
constexpr int ReportCheckMs = 50;

}  // namespace

ReportedPlace::ReportedPlace(Window& window, DesktopPlacement& placement, X11NoteWindows& windows)
    : window_(window), placement_(placement), windows_(windows) {
  placedCheck_.setSingleShot(true);
  placedCheck_.setInterval(PlacedCheckMs);
  QObject::connect(&placedCheck_, &QTimer::timeout, [this] { checkPlaced(); });
  reportCheck_.setSingleShot(true);
  reportCheck_.setInterval(ReportCheckMs);
  QObject::connect(&reportCheck_, &QTimer::timeout, [this] { checkReported(); });
}

QPoint ReportedPlace::standsAt() const {
  return reported_.value_or(window_.shownAt());
}

bool ReportedPlace::away() const {
  return reported_ && *reported_ != window_.shownAt();
}

void ReportedPlace::changedByProgram() {
  changedSinceShown_ = true;
  askedAgain_ = false;
}

void ReportedPlace::shown() {
  changedSinceShown_ = false;
  reported_.reset();
  askedAgain_ = false;
  sizeAtPlace_ = window_.shownSize();
  grownUnseen_ = false;
}

// Where the desktop put the window, as the X server reports it. Only a window the program has
// not moved or resized since its show tells what the desktop does with the places asked for.
void ReportedPlace::desktopMoved(QPoint at) {
  if (window_.visible() && !changedSinceShown_ && at != window_.shownAt() &&
      !placement_.placesWindowsItself())
    placedCheck_.start();
}

// A window being asked back to its place (see reported) is judged once the window manager has
// answered.
void ReportedPlace::checkPlaced() {
  if (reportCheck_.isActive()) {
    placedCheck_.start();
    return;
  }
  if (window_.visible() && !changedSinceShown_)
    placement_.windowPlaced(QRect(window_.shownAt(), window_.shownSize()), standsAt());
}

// Under load a window manager may take a window in after the program has already moved and
// resized it, put it where it puts new windows, and report that in a message that Qt loses:
// the window then stays there, and every later request of the program moves it nowhere, since
// Qt believes it is at its place already. The window manager's own report tells; a window left
// away from its place is asked back once, past Qt. A desktop that places windows itself keeps
// them where it wants.
void ReportedPlace::reported(QPoint at, bool ofPresentSize) {
  desktopMoved(at);
  reported_ = at;
  reportedNow_ = ofPresentSize;
  if (at == window_.shownAt()) {
    askedAgain_ = false;
    if (reportedNow_) {
      sizeAtPlace_ = window_.shownSize();
      grownUnseen_ = false;
    }
  } else if (askedAgain_ || !reportCheck_.isActive()) {
    reportCheck_.start();
  }
}

// A window left away from its place is asked back once. A window manager that keeps it where it
// put it after a request of the program's (icewm as it comes keeps every window it moves within
// the screen's free area: a note dragged past the edge, or folded back to a place it had partly
// over the task bar) has the last word: the note takes that place, so that the place the user
// sees is the one the note has and the store keeps, and a drag goes from there. A window the
// window manager pushed aside as it grew (icewm moves a window that grows past that area's edge,
// as a note unfolds near the bottom or the right edge, or as it is dragged there open) keeps its
// place: it asks for it again with the size it goes back to (resized), and what it gets
// then is its place.
// Reports fall behind the program's requests when the window manager or the program is slow: a
// report of another size than the window's tells where an earlier request left it, and one of
// the place that comes after the answer to the ask-back is waited for as the reports after a
// drag are. Only the last report once they have settled, of the window's size, is taken.
void ReportedPlace::checkReported() {
  if (!window_.visible() || !away() || placement_.placesWindowsItself())
    return;
  if (askedAgain_) {
    if (reportedNow_ && changedSinceShown_ && !pushedAside())
      takePlace(*reported_);
    return;
  }
  askedAgain_ = true;
  windows_.askPosition(window_.id(), DevicePoint(window_.shownAt()));
  if (placedCheck_.isActive())
    placedCheck_.start();
}

bool ReportedPlace::pushedAside() const {
  const QSize size = window_.shownSize();
  return size.width() > sizeAtPlace_.width() || size.height() > sizeAtPlace_.height();
}

void ReportedPlace::takePlace(QPoint at) {
  window_.takePlace(at);
  askedAgain_ = false;
  sizeAtPlace_ = window_.shownSize();
  grownUnseen_ = false;
}

// A window manager may move a window that grows past the edge of the screen or its work area
// (icewm and openbox do as a note unfolds there). A note last reported away from its place asks
// for its place again with every size it takes until it is reported there, so that it folds back
// where it was: a fold sets the height first, and the window still as wide as it was open may not
// be let back until the width follows. A note that grew and is back to the size it was last seen
// at its place with, before a report of the larger size came in (the program folded it first,
// under load), asks for its place once too. A note at its place is not asked there again: icewm
// keeps a window the program moves within the work area, and a request for the place a note
// partly past the edge already stands at is such a move (1230,100 then stood at 1160,100).
void ReportedPlace::resized() {
  const bool larger = pushedAside();
  const bool away = this->away() || (grownUnseen_ && !larger);
  if (!placement_.placesWindowsItself() && away)
    window_.moveToShownAt();
  grownUnseen_ = larger || (grownUnseen_ && !away);
}

}  // namespace driftleaf
