#pragma once

#include <chrono>
#include <thread>

namespace driftleaf::e2e {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// Asks `ready` again until it answers true or `timeout` has passed. Every answer comes from the X
// server or the kernel, so a wait lasts only as long as the awaited thing takes to happen.
template <typename Predicate>
bool PollUntil(Predicate&& ready, milliseconds timeout, milliseconds step = milliseconds(5)) {
  const auto deadline = Clock::now() + timeout;
  for (;;) {
    if (ready()) {
      return true;
    }
    if (Clock::now() >= deadline) {
      return false;
    }
    std::this_thread::sleep_for(step);
  }
}

}  // namespace driftleaf::e2e
