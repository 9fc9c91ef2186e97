#pragma once
// System calls that a signal may interrupt before they did anything.

#include <cerrno>

namespace driftleaf {

// Calls `call` again while it fails with EINTR.
template <typename Call>
auto RetryOnInterrupt(Call call) {
  for (;;) {
    auto rc = call();
    if (rc >= 0 || errno != EINTR)
      return rc;
  }
}

}  // namespace driftleaf
