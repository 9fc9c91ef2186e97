#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace driftleaf::bench {

// From the start of a program until the last of `count` windows side by side shows its colour on
// the screen (read back from the X server), for the note program, the raw Xlib program (bare, and
// giving its windows the notes' properties) and, when `qt` names it, the minimal Qt program, each
// painting its own windows. Medians of `repeat` starts, interleaved.
struct PaintRow {
  int count = 0;
  double driftleaf = 0;
  double xlib = 0;
  double described = 0;  // the raw Xlib program with the notes' properties
  double qt = 0;         // 0: not measured
};

std::vector<PaintRow> MeasureFirstPaint(const std::string& driftleaf, const std::string& xlib,
                                        const std::string& qt, const std::vector<int>& counts,
                                        int repeat, const std::filesystem::path& root);

}  // namespace driftleaf::bench
