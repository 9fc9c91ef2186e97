#pragma once
// A property of a harness: when it does not hold, the input is reported as a crash.

#include <cstdio>
#include <cstdlib>

namespace driftleaf::fuzz {

inline void Require(bool holds, const char* property) {
  if (!holds) {
    std::fprintf(stderr, "property does not hold: %s\n", property);
    std::abort();
  }
}

}  // namespace driftleaf::fuzz
