#include "notes/Sizing.h"

namespace driftleaf {

std::int32_t LineHeight(const TextMetrics& metrics, const TextControl& memo) {
  return metrics.lineHeight(memo.font());
}

void SaveSize(TNote& note) {
  note.SavedWidth = note.window().width();
  note.SavedHeight = note.window().height();
}

void Fold(TNote& note) {
  note.window().setHeight(note.SavedHeight);
  note.window().setWidth(note.SavedWidth);
}

std::int32_t PointsToHeight(std::int32_t points, std::int32_t pixelsPerInch) {
  // Multiply in 64 bits and round half away from zero, as the system's MulDiv does.
  const std::int64_t product = std::int64_t{points} * pixelsPerInch;
  const std::int64_t rounded = product >= 0 ? (product + 36) / 72 : (product - 36) / 72;
  return static_cast<std::int32_t>(-rounded);
}

}  // namespace driftleaf
