#include "harness/TimeZone.h"

#include <cstdio>
#include <cstdlib>

namespace driftleaf::e2e {

std::string ZoneWhereLocalTimeIs(int secondOfDay, std::chrono::seconds lead) {
  constexpr int Day = 86400;
  const auto then = std::chrono::duration_cast<std::chrono::seconds>(
                        std::chrono::system_clock::now().time_since_epoch()) +
                    lead;
  const int utc = static_cast<int>(then.count() % Day);
  // Seconds east of UTC, within half a day either way.
  int east = ((secondOfDay - utc) % Day + Day) % Day;
  if (east > Day / 2) {
    east -= Day;
  }
  // POSIX counts the offset westward: "-" is east of UTC.
  const int west = -east;
  const int size = std::abs(west);
  char zone[32];
  std::snprintf(zone, sizeof zone, "ALM%c%02d:%02d:%02d", west < 0 ? '-' : '+', size / 3600,
                size / 60 % 60, size % 60);
  return zone;
}

}  // namespace driftleaf::e2e
