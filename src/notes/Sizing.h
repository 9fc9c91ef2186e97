#pragma once
// Size primitives of a note.

#include <cstdint>

#include "notes/Note.h"
#include "platform/Desktop.h"

namespace driftleaf {

// The character-cell height of the note's font.
std::int32_t LineHeight(const TextMetrics& metrics, const TextControl& memo);
// Remembers the window's size as the size the note folds back to.
void SaveSize(TNote& note);
// Height, then width, back to the saved size (raised to the window's minimum).
void Fold(TNote& note);
// A font size in points as a stored font height: -(points * dpi / 72), rounded.
std::int32_t PointsToHeight(std::int32_t points, std::int32_t pixelsPerInch);

}  // namespace driftleaf
