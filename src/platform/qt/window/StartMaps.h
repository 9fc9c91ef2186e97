#pragma once
// The notes shown while the program starts, mapped together once the start is done, in the
// stacking they were asked for. A window manager puts each window it takes in at the top of its
// band; mapping the notes bottom first, each already in its band, leaves them stacked as asked
// with no restacking after their maps (each of which costs the X server and some window managers
// work over all the windows).

#include <list>
#include <unordered_map>

namespace driftleaf {

class QtNoteWindow;
class X11Connection;

class StartMaps {
 public:
  // Open (`open`) until the event loop first runs: the notes read at the start are shown before
  // it. A closed one maps nothing: every window maps as it is shown.
  StartMaps(bool open, X11Connection& connection);
  StartMaps(const StartMaps&) = delete;
  StartMaps& operator=(const StartMaps&) = delete;

  bool open() const { return open_; }
  // A window to map, at the top of the ones waiting.
  void add(QtNoteWindow* window);
  void toTop(QtNoteWindow* window);
  void toBottom(QtNoteWindow* window);
  void remove(QtNoteWindow* window);

 private:
  void mapAll();

  // Bottom first; each window's place in it, so that raising or lowering one costs the same
  // however many wait.
  std::list<QtNoteWindow*> order_;
  std::unordered_map<QtNoteWindow*, std::list<QtNoteWindow*>::iterator> places_;
  bool open_;
  X11Connection& connection_;
};

}  // namespace driftleaf
