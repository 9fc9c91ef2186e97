#pragma once
// The primary screen, the pointer, the keyboard's Ctrl state and the stacking of note windows.

#include "platform/Desktop.h"

namespace driftleaf {

class QtDesktop final : public Desktop {
 public:
  std::int32_t screenWidth() const override;
  std::int32_t screenHeight() const override;
  std::int32_t pixelsPerInch() const override;
  Point cursorPos() const override;
  bool ctrlDown() const override;
  // Each topmost window goes to the above band and to its top, each bottom window to the below
  // band and to its bottom, in batch order; stored notes thus lie beneath every other
  // program's windows unless they are topmost.
  void restack(const std::vector<StackEntry>& batch) override;
};

}  // namespace driftleaf
