#pragma once
// What the store holds of one note: its font, its text, and where and how its window stands.

#include <cstdint>
#include <string>

#include "model/AlarmRule.h"
#include "platform/Types.h"

namespace driftleaf {

// The record of one note after its font: place, size, colour, stacking and alarm rule.
struct NotePlacement {
  std::int32_t Left = 0, Top = 0, Width = 0, Height = 0;
  Colour Color = 0;
  ZOrder ZOrderAfter = HWND_BOTTOM;
  AlarmRule Alarm;
  friend bool operator==(const NotePlacement&, const NotePlacement&) = default;
};

struct NoteRecord {
  FontSpec Font;
  std::string Text;  // lines end in CR LF
  NotePlacement Placement;
  friend bool operator==(const NoteRecord&, const NoteRecord&) = default;
};

}  // namespace driftleaf
