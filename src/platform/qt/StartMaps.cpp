#include "platform/qt/StartMaps.h"

#include <QCoreApplication>

#include <algorithm>

#include "platform/qt/QtNoteWindow.h"

namespace driftleaf {

StartMaps::StartMaps(bool open) : open_(open) {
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

void StartMaps::mapAll() {
  open_ = false;
  const std::vector<QtNoteWindow*> order = std::move(order_);
  order_.clear();
  for (QtNoteWindow* window : order)
    window->mapAtStart();
}

}  // namespace driftleaf
