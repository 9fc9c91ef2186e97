#pragma once
// Timers, the clock, the user and the shell.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace driftleaf {

class Timer {
 public:
  virtual ~Timer() = default;
  virtual void start() = 0;
  virtual void stop() = 0;
  virtual bool enabled() const = 0;
};

struct LocalTime {
  std::int32_t year = 2000;
  std::int32_t month = 1;  // 1..12
  std::int32_t day = 1;    // 1..31
  std::int32_t hour = 0;
  std::int32_t minute = 0;
  std::int32_t second = 0;
  std::int32_t isoWeekday = 6;  // 1 Monday .. 7 Sunday
};

class System {
 public:
  virtual ~System() = default;
  // A stopped timer that calls onTick every intervalMs while it is enabled.
  virtual std::unique_ptr<Timer> createTimer(std::int32_t intervalMs,
                                             std::function<void()> onTick) = 0;
  virtual LocalTime now() const = 0;
  // The login name of the user running the program; none when it cannot be had.
  virtual std::optional<std::string> userName() const = 0;
  // The clipboard's text; none when it cannot be read.
  virtual std::optional<std::string> clipboardText() const = 0;
};

}  // namespace driftleaf
