#include "platform/qt/StartMaps.h"

#include <QCoreApplication>

#include <algorithm>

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
  order_.push_back(window);
}

void StartMaps::toTop(QtNoteWindow* window) {
  remove(window);
  order_.push_back(window);
}

void StartMaps::toBottom(QtNoteWindow* window) {
  remove(window);
  order_.insert(order_.begin(), window);
}

void StartMaps::remove(QtNoteWindow* window) {
  std::erase(order_, window);
}

// Qt's first show of a window gives it no user time icewm reads, and icewm gave the focus to
// every note as it took it in (each activation makes Qt walk over all the program's windows). The
// X server is held while Qt shows a group of notes, so that each note's user time of 0 is written
// before the window manager sees its map; a group is small enough that the desktop never stands
// still for long.
void StartMaps::mapAll() {
  constexpr std::size_t HeldTogether = 100;
  open_ = false;
  const std::vector<QtNoteWindow*> order = std::move(order_);
  order_.clear();
  for (std::size_t first = 0; first < order.size(); first += HeldTogether) {
    hints_.holdServer(true);
    for (std::size_t k = first; k < std::min(order.size(), first + HeldTogether); ++k)
      order[k]->mapAtStart();
    hints_.holdServer(false);
  }
}

}  // namespace driftleaf
