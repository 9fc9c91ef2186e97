#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace driftleaf::bench {

// From the start of a program until the last of `count` windows side by side shows its colour on
// the screen (read back from the X server), for the note program and the raw Xlib program, each
// painting its own windows. Medians of `repeat` starts, interleaved.
struct PaintRow {
  int count = 0;
  double driftleaf = 0;
  double xlib = 0;
};

std::vector<PaintRow> MeasureFirstPaint(const std::string& driftleaf, const std::string& xlib,
                                        const std::vector<int>& counts, int repeat,
                                        const std::filesystem::path& root);

}  // namespace driftleaf::bench
