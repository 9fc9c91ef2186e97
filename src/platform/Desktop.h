#pragma once
// The screen, the pointer and the stacking of windows; text measuring.

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/NoteWindow.h"
#include "platform/Types.h"

namespace driftleaf {

struct StackEntry {
  NoteWindow* window = nullptr;
  ZOrder insertAfter = HWND_BOTTOM;
};

class Desktop {
 public:
  virtual ~Desktop() = default;
  virtual std::int32_t screenWidth() const = 0;  // the primary screen, pixels
  virtual std::int32_t screenHeight() const = 0;
  virtual std::int32_t pixelsPerInch() const = 0;  // logical dpi for point sizes
  virtual Point cursorPos() const = 0;
  virtual bool ctrlDown() const = 0;
  // Re-stacks the windows as one batch, in the given order, each as if placed on its own:
  // HWND_TOPMOST to the top of the topmost band, HWND_BOTTOM to the bottom of the whole stack
  // (leaving the topmost band), HWND_NOTOPMOST out of the topmost band to the top of the
  // ordinary windows (a window outside that band stays where it is). No window moves, resizes
  // or is activated.
  virtual void restack(const std::vector<StackEntry>& batch) = 0;
};

class TextMetrics {
 public:
  virtual ~TextMetrics() = default;
  // The full character cell height of the font (ascent + descent, no extra spacing).
  virtual std::int32_t lineHeight(const FontSpec& font) const = 0;
  // The width of one line drawn as a single run, a tab measured as one character.
  virtual std::int32_t lineWidth(const FontSpec& font, std::string_view line) const = 0;
};

}  // namespace driftleaf
