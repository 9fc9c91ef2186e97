#pragma once

#include <chrono>
#include <string>

namespace driftleaf::e2e {

// A fixed-offset time zone, as a TZ value, in which the local time `lead` from now is
// `secondOfDay` (0 .. 86399) to the second: a program started with it sees its clock there.
std::string ZoneWhereLocalTimeIs(int secondOfDay, std::chrono::seconds lead);

}  // namespace driftleaf::e2e
