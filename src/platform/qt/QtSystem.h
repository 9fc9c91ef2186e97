#pragma once
// Timers, the local clock and the user name on Qt.

#include "platform/System.h"

namespace driftleaf {

class QtSystem final : public System {
 public:
  std::unique_ptr<Timer> createTimer(std::int32_t intervalMs,
                                     std::function<void()> onTick) override;
  LocalTime now() const override;
  std::optional<std::string> userName() const override;
  std::optional<std::string> clipboardText() const override;
};

}  // namespace driftleaf
