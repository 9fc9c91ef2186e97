#include "platform/qt/StartMaps.h"

#include <QCoreApplication>

#include <vector>

#include "platform/qt/QtNoteWindow.h"
#include "platform/qt/X11Hints.h"

namespace driftleaf {

StartMaps::StartMaps(bool open, const X11Hints& hints) : open_(open), hints_(hints) {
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

// Each note's X window is made and mapped in turn, so that the window manager takes in one note
// while the next is made. Qt's first show of a window gives it no user time icewm reads, and
// icewm gave the focus to every note as it took it in (each activation makes Qt walk over all the
// program's windows). The X server is held while Qt shows a note, so that its user time of 0 is
// written before the window manager sees its map.
void StartMaps::mapAll() {
  open_ = false;
  const std::vector<QtNoteWindow*> order(order_.begin(), order_.end());
  order_.clear();
  places_.clear();
  for (QtNoteWindow* window : order) {
    hints_.holdServer(true);
    window->mapAtStart();
    hints_.holdServer(false);
  }
}

}  // namespace driftleaf
