#include "platform/qt/StartMaps.h"

#include <QCoreApplication>

#include <algorithm>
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

// Qt's first show of a window gives it no user time icewm reads, and icewm gave the focus to
// every note as it took it in (each activation makes Qt walk over all the program's windows). The
// X server is held while Qt shows a group of notes, so that each note's user time of 0 is written
// before the window manager sees its map; a group is small enough that the desktop never stands
// still for long.
void StartMaps::mapAll() {
  constexpr std::size_t HeldTogether = 100;
  open_ = false;
  const std::vector<QtNoteWindow*> order(order_.begin(), order_.end());
  order_.clear();
  places_.clear();
  for (std::size_t first = 0; first < order.size(); first += HeldTogether) {
    hints_.holdServer(true);
    for (std::size_t k = first; k < std::min(order.size(), first + HeldTogether); ++k)
      order[k]->mapAtStart();
    hints_.holdServer(false);
  }
}

}  // namespace driftleaf
