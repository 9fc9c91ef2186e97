#pragma once
// Whole-process figures of one hover: the pointer comes onto a folded note and leaves it again,
// with many other notes on the desktop.

#include <filesystem>
#include <string>
#include <vector>

namespace driftleaf::bench {

struct HoverRow {
  int count = 0;            // notes on the desktop
  double unfoldMs = 0;      // pointer on the note until it is open and above the other windows
  double foldMs = 0;        // pointer off the note until it is folded and below them again
  double settledMs = 0;     // pointer off the note until the program and window manager are idle
  double programCpuMs = 0;  // per hover cycle
  double serverCpuMs = 0;
  double windowManagerCpuMs = 0;
};

// Medians of `repeat` hover cycles of one note among `counts` notes.
std::vector<HoverRow> MeasureHover(const std::string& driftleaf, const std::vector<int>& counts,
                                   int repeat, const std::filesystem::path& root);

}  // namespace driftleaf::bench
