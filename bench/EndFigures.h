#pragma once
// Whole-process figures of the end of a session and of one huge note.

#include <filesystem>
#include <string>
#include <vector>

namespace driftleaf::bench {

// From SIGTERM to the program's exit with `count` notes, nothing changed since the start
// (median of `repeat` runs).
struct SessionEndRow {
  int count = 0;
  double seconds = 0;
};
std::vector<SessionEndRow> MeasureSessionEnd(const std::string& driftleaf,
                                             const std::vector<int>& counts, int repeat,
                                             const std::filesystem::path& root);

// One note of `megabytes` of text: start to mapped, the peak memory above the program with one
// short note, SIGTERM to exit, and the same note edited once.
struct HugeNoteFigures {
  double megabytes = 0;
  double startSeconds = 0;
  double peakMegabytes = 0;
  double emptyPeakMegabytes = 0;
  double exitSeconds = 0;
  // Edit mode: from the double-click until the program has handled it, the memory then, and
  // from Escape until the note is at rest again, with the memory after it.
  double enterEditSeconds = 0;
  double editingPeakMegabytes = 0;
  double leaveEditSeconds = 0;
  double afterEditMegabytes = 0;
};
HugeNoteFigures MeasureHugeNote(const std::string& driftleaf, int megabytes,
                                const std::filesystem::path& root);

}  // namespace driftleaf::bench
