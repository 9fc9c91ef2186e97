#pragma once

#include <filesystem>
#include <string>

namespace driftleaf::bench {

// Deleting `count` selected notes with the Delete key, and the tray's Undo:Delete bringing them
// back, on the real X server: the program's processor time (all its threads, from before the key
// or the menu item until every window is gone or back and the program has answered) and the time
// until the window manager lists none or all of them. Medians over `repeat` deletes and undos.
// Beside them the yardstick: the raw Xlib program withdrawing as many windows and mapping them
// again, with the same requests, on the same desktop (its processor time until the window
// manager lists none or all, and a moment for what the window manager sends after).
struct UndoPhase {
  double cpuMs = 0;
  double wallMs = 0;
  // From the key until the program answers a ping sent right after it: how long the command
  // holds the program up (the program's only).
  double responseMs = 0;
};
struct UndoFigures {
  int count = 0;
  int rounds = 0;
  UndoPhase deleted{}, back{};
  UndoPhase rawWithdrawn{}, rawBack{};
};

UndoFigures MeasureDeleteAndUndo(const std::string& driftleaf, const std::string& xlib, int count,
                                 int repeat, const std::filesystem::path& root);

}  // namespace driftleaf::bench
