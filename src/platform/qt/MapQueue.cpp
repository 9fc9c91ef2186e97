/*
 * Collects windows and stacking requests, then maps the windows in one queued call. The windows
 * are held as raw pointers, so one that goes must be removed before mapAll() runs.
 */
#include "platform/qt/MapQueue.h"

#include <QMetaObject>

#include <algorithm>
#include <unordered_map>

#include "platform/qt/QtNoteWindow.h"

namespace driftleaf {

void MapQueue::add(QtNoteWindow& window) {
  waiting_.push_back(&window);
  // Later windows join the call already posted.
  if (!scheduled_) {
    scheduled_ = true;
    QMetaObject::invokeMethod(
        &context_, [this] { mapAll(); }, Qt::QueuedConnection);
  }
}

void MapQueue::remove(const QtNoteWindow& window) {
  std::erase(waiting_, &window);
  const auto id = static_cast<std::uint32_t>(window.id());
  std::erase_if(requests_, [&](const StackRequest& r) { return r.id == id; });
}

void MapQueue::stack(const QtNoteWindow& window, StackRequest::Kind kind) {
  requests_.push_back({static_cast<std::uint32_t>(window.id()), kind});
}

void MapQueue::mapAll() {
  scheduled_ = false;
  std::vector<StackedWindow> shown;
  std::unordered_map<std::uint32_t, QtNoteWindow*> byId;
  for (QtNoteWindow* window : waiting_) {
    const auto id = static_cast<std::uint32_t>(window->id());
    shown.push_back({id, StackBand::Normal});
    byId[id] = window;
  }
  const std::vector<StackedWindow> order = RestackedOrder(shown, requests_);
  // Both lists are emptied before the maps, so that anything queued while mapping is kept for a
  // next call.
  waiting_.clear();
  requests_.clear();
  for (const StackedWindow& w : order)
    byId.at(w.id)->mapNow();
}

}  // namespace driftleaf
