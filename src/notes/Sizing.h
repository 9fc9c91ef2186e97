#pragma once
// Size primitives of a note.

#include <cstdint>

#include "notes/Note.h"
#include "platform/Desktop.h"

namespace driftleaf {

// A note sized to its text is given this much width beyond what the text measures and the
// margins take.
constexpr std::int32_t TextWidthAllowance = 2;
// What a note sized to its text adds to the text's measured width: the margins and the
// allowance.
constexpr std::int32_t FittedWidthMargins = NoteWindow::TextMargins + TextWidthAllowance;

// The character-cell height of the note's font.
std::int32_t LineHeight(const TextMetrics& metrics, const TextControl& textControl);
// The width of the first line of the line list; EmptyNoteWidth when there is none.
std::int32_t FirstLineWidth(const TextMetrics& metrics, const TextControl& textControl);
// The largest line width + 2 over the first MeasureLineLimit lines of the line list; 0 when
// there is none.
std::int32_t WidestLineWidth(const TextMetrics& metrics, const TextControl& textControl);
// Enlarges the window on each axis where the text does not fit.
void GrowToText(const TextMetrics& metrics, Note& note);
// Makes the window exactly fit the text on each axis.
void FitToText(const TextMetrics& metrics, Note& note);
// The line list: the hard lines without a final empty one.
std::int32_t LineListCount(const TextControl& textControl);

// Remembers the window's size as the size the note folds back to.
void SaveSize(Note& note);
// Height, then width, back to the saved size (raised to the window's minimum).
void Fold(Note& note);
// A font size in points as a stored font height: -(points * dpi / 72), rounded.
std::int32_t PointsToHeight(std::int32_t points, std::int32_t pixelsPerInch);

}  // namespace driftleaf
