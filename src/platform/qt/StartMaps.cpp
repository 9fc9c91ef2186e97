/*
 * Keeps a waiting list of note windows and empties it in one go when the queued mapAll runs. The
 * windows sit in a linked list and a map holds each one's iterator, so restacking needs no search.
 * An open one needs the application object to exist already, since the queued call is posted to
 * it.
 */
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
  // Splicing relinks the node, so the stored iterator stays valid.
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

// Each note's X window is made and mapped in turn, bottom first; the requests go out together.
void StartMaps::mapAll() {
  // Closed and emptied before the first map, so code reached from mapAtStart finds nothing
  // waiting.
  open_ = false;
  const std::vector<QtNoteWindow*> order(order_.begin(), order_.end());
  order_.clear();
  places_.clear();
  for (QtNoteWindow* window : order)
    window->mapAtStart();
  hints_.flush();
}

}  // namespace driftleaf
