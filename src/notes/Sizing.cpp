/*
 * Turns a note's text and font into window sizes, and keeps the size a note folds back to. Growing
 * only enlarges the window, while fitting also shrinks it; both start from the same measurement.
 * SaveSize must have run before Fold, which puts back whatever was saved last.
 */
#include "notes/Sizing.h"

#include <algorithm>

#include "notes/Program.h"

namespace driftleaf {

namespace {

std::int32_t TextControlWidth(const Note& note) {
  return note.window().width() - NoteWindow::TextMargins;
}
std::int32_t TextControlHeight(const Note& note) {
  return note.window().height() - NoteWindow::TextMargins;
}

// What the text needs: the height of all its lines and the width of its widest measured line.
struct TextExtent {
  std::int32_t height, width;
};

// The height counts an empty last line, but the width leaves it out.
TextExtent MeasureText(const TextMetrics& metrics, const Note& note) {
  return {note.textControl().lineCount() * LineHeight(metrics, note.textControl()),
          WidestLineWidth(metrics, note.textControl())};
}

}  // namespace

// Text ending in a line break has an empty last line, which is not counted: two lines with the
// second empty give 1, and a single empty line gives 0.
std::int32_t LineListCount(const TextControl& textControl) {
  const std::int32_t count = textControl.lineCount();
  return textControl.line(count - 1).empty() ? count - 1 : count;
}

std::int32_t FirstLineWidth(const TextMetrics& metrics, const TextControl& textControl) {
  if (LineListCount(textControl) == 0)
    return EmptyNoteWidth;
  return metrics.lineWidth(textControl.font(), textControl.line(0));
}

std::int32_t WidestLineWidth(const TextMetrics& metrics, const TextControl& textControl) {
  const FontSpec font = textControl.font();
  // Lines past the limit of 60 are not measured, so a wider line further down does not widen the
  // note.
  const std::int32_t measured = std::min(LineListCount(textControl), MeasureLineLimit);
  std::int32_t widest = 0;
  for (std::int32_t i = 0; i < measured; ++i) {
    // Each line gets 2 extra: widths 100 and 80 give 102. With no lines the result stays 0.
    widest = std::max(widest, metrics.lineWidth(font, textControl.line(i)) + 2);
  }
  return widest;
}

// Height and width are judged separately, so one may grow while the other stays.
void GrowToText(const TextMetrics& metrics, Note& note) {
  const auto [l, wt] = MeasureText(metrics, note);
  note.window().setHeight(l > TextControlHeight(note) ? l + NoteWindow::TextMargins
                                                      : note.window().height());
  note.window().setWidth(wt > TextControlWidth(note) ? wt + FittedWidthMargins
                                                     : note.window().width());
}

void FitToText(const TextMetrics& metrics, Note& note) {
  const auto [l, wt] = MeasureText(metrics, note);
  note.window().setHeight(l == TextControlHeight(note) ? note.window().height()
                                                       : l + NoteWindow::TextMargins);
  // An exact match keeps the present width, because the fitted margins are a different constant
  // from the text margins subtracted in the comparison.
  note.window().setWidth(wt == TextControlWidth(note) ? note.window().width()
                                                      : wt + FittedWidthMargins);
}

std::int32_t LineHeight(const TextMetrics& metrics, const TextControl& textControl) {
  return metrics.lineHeight(textControl.font());
}

void SaveSize(Note& note) {
  note.SavedWidth = note.window().width();
  note.SavedHeight = note.window().height();
}

// Restores the size only; the Unfolded flag and the window's band are left to the caller.
void Fold(Note& note) {
  note.window().setHeight(note.SavedHeight);
  note.window().setWidth(note.SavedWidth);
}

std::int32_t PointsToHeight(std::int32_t points, std::int32_t pixelsPerInch) {
  // Multiply in 64 bits and round half away from zero, as the system's MulDiv does.
  const std::int64_t product = std::int64_t{points} * pixelsPerInch;
  // Adding 36, half of 72, before the truncating division does the rounding: 9 points at 100
  // pixels per inch is 900, then 936 / 72 = 13, returned as -13.
  const std::int64_t rounded = product >= 0 ? (product + 36) / 72 : (product - 36) / 72;
  return static_cast<std::int32_t>(-rounded);
}

}  // namespace driftleaf
