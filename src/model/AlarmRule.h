#pragma once
// A note's alarm rule: when the note rings.

#include <cstdint>
#include <vector>

namespace driftleaf {

// One element of an alarm rule's lists.
struct Tint {
  std::int32_t Value = 0;
  friend bool operator==(const Tint&, const Tint&) = default;
};

struct AlarmRule {
  std::uint8_t Kind = 0;  // 0 None, 1 Every day, 2 Every month, 3 Every year, 4 Specific
  std::int32_t Hour = 0;
  std::int32_t Minute = 0;
  std::int32_t MonthOfYear = 0;  // 0 = January
  std::int32_t DayOfMonth = 1;
  std::vector<Tint> WeekDays;  // 0 = Monday .. 6 = Sunday
  std::vector<Tint> Months;    // 0 = January .. 11; empty: every month
  friend bool operator==(const AlarmRule&, const AlarmRule&) = default;
};

}  // namespace driftleaf
