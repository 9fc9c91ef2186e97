#pragma once

#include <filesystem>
#include <string>

namespace driftleaf::bench {

// Deleting `count` selected notes with the Delete key, and the tray's Undo:Delete bringing them
// back, on the real X server: the program's processor time (all its threads, from before the key
// or the menu item until every window is gone or back and the program has answered) and the time
// until the window manager lists none or all of them. Medians over `repeat` deletes and undos.
struct UndoFigures {
  int count = 0;
  int rounds = 0;
  double deleteCpuMs = 0;
  double deleteWallMs = 0;
  double undoCpuMs = 0;
  double undoWallMs = 0;
};

UndoFigures MeasureDeleteAndUndo(const std::string& driftleaf, int count, int repeat,
                                 const std::filesystem::path& root);

}  // namespace driftleaf::bench
