#pragma once
// Note windows shown during one turn of the event loop, mapped together at its end: by then the
// stacking asked of them is known, so that each goes to the X server with its band in its
// states and in its place in the order of the maps, and the window manager moves none of them
// afterwards. At start this is every stored note.

#include <QObject>

#include <vector>

#include "platform/qt/StackPlan.h"

namespace driftleaf {

class QtNoteWindow;

class MapQueue {
 public:
  MapQueue() = default;
  MapQueue(const MapQueue&) = delete;
  MapQueue& operator=(const MapQueue&) = delete;

  // The window is to be mapped at the end of this turn of the loop.
  void add(QtNoteWindow& window);
  // The window is hidden again, or goes, before its map.
  void remove(const QtNoteWindow& window);
  // The window is asked to a place in the stacking.
  void stack(const QtNoteWindow& window, StackRequest::Kind kind);
  // Maps every waiting window now, bottom of the stacking first: a window manager puts each
  // newly mapped window at the top of its band.
  void mapAll();

 private:
  std::vector<QtNoteWindow*> waiting_;  // in the order they were shown
  std::vector<StackRequest> requests_;
  QObject context_;  // the end-of-turn call goes with the queue
  bool scheduled_ = false;
};

}  // namespace driftleaf
