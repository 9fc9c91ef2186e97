#include "alarms/DayPlan.h"

namespace driftleaf {

void DayPlan::BuildDayPlan(const Program& /*program*/) {
  // No rule fills the plan yet: no note rings.
  built_ = true;
}

}  // namespace driftleaf
