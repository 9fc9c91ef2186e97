/*
 * Waits on the program and the window manager by asking them, not by fixed delays.
 */
#include "harness/Await.h"

#include "harness/XRequests.h"

namespace driftleaf::e2e {

bool Settle(const XConnection& x, Window w, milliseconds timeout) {
  // Stops at the first step that fails; each step gets the full timeout, so the whole can take
  // about four times that.
  return SyncWithWindowManager(x, timeout) && Ping(x, w, timeout) && Ping(x, w, timeout) &&
         SyncWithWindowManager(x, timeout);
}

std::optional<Rect> AwaitGeometry(const XConnection& x, Window w, const Rect& expected,
                                  milliseconds timeout) {
  std::optional<Rect> now;
  PollUntil(
      [&] {
        now = RootGeometry(x, w);
        return now == expected;
      },
      timeout);
  return now;
}

}  // namespace driftleaf::e2e
