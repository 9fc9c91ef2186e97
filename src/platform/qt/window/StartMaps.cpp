#include "platform/qt/window/StartMaps.h"

#include <QCoreApplication>

#include <vector>

#include "platform/qt/window/QtNoteWindow.h"
#include "platform/qt/x11/X11Connection.h"

namespace driftleaf {

StartMaps::StartMaps(bool open, X11Connection& connection) : open_(open), connection_(connection) {
  if (!open_)
    return;
  QMetaObject::invokeMethod(
      QCoreApplication::instance(), [this] { mapAll(); }, Qt::QueuedConnection);
}

void StartMaps::add(QtNoteWindow* window) {
  places_[window] = order_.insert(order_.end(), window);
}

void StartMaps::toTop(QtNoteWindow* window) {
  if (const auto place = places_.find(window); place != places_.end())
    order_.splice(order_.end(), order_, place->second);
}

void StartMaps::toBottom(QtNoteWindow* window) {
  if (const auto place = places_.find(window); place != places_.end())
    order_.splice(order_.begin(), order_, place->second);
}

void StartMaps::remove(QtNoteWindow* window) {
  if (const auto place = places_.find(window); place != places_.end()) {
    order_.erase(place->second);
    places_.erase(place);
  }
}

// Every note's X window is made first, and the X server has taken them all in before the first
// is mapped: once the window manager is busy taking the notes in, it holds the X server for much
// of the time, and a program whose requests wait behind it cannot read its own events meanwhile
// (a thousand notes waited seconds for their first paint). Then the notes are mapped, bottom
// first; those requests go out together.
void StartMaps::mapAll() {
  open_ = false;
  const std::vector<QtNoteWindow*> order(order_.begin(), order_.end());
  order_.clear();
  places_.clear();
  for (QtNoteWindow* window : order)
    window->makeAtStart();
  connection_.sync();
  for (QtNoteWindow* window : order)
    window->mapAtStart();
  connection_.flush();
}

}  // namespace driftleaf
