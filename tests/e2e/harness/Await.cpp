/*
 * Waits for windows to come to rest, by round trips through the window manager and the program, by
 * polling a geometry, or by listening for move reports.
 */
#include "harness/Await.h"

#include <poll.h>

#include "harness/XRequests.h"

namespace driftleaf::e2e {

bool Settle(const XConnection& x, Window w, milliseconds timeout) {
  // The closing round trip covers requests the program sent while handling the events the pings
  // waited for.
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

bool AwaitPlacesSettled(const std::string& display, const std::vector<Window>& windows,
                        milliseconds quiet, milliseconds timeout) {
  const XConnection watcher(display);
  Display* d = watcher.get();
  for (const Window w : windows)
    XSelectInput(d, w, StructureNotifyMask);
  watcher.sync();
  const auto deadline = Clock::now() + timeout;
  // Counting from the start demands a full quiet spell even without reports: with `quiet` 300 ms,
  // a report at 200 ms delays success to about 500 ms.
  auto lastReport = Clock::now();
  while (Clock::now() < deadline) {
    while (XPending(d) > 0) {
      XEvent event;
      XNextEvent(d, &event);
      // Window managers send their reports with XSendEvent; the X server's own ConfigureNotify
      // events leave send_event unset and do not restart the spell.
      if (event.type == ConfigureNotify && event.xconfigure.send_event)
        lastReport = Clock::now();
    }
    if (Clock::now() - lastReport >= quiet)
      return true;
    pollfd entry{ConnectionNumber(d), POLLIN, 0};
    ::poll(&entry, 1, 10);
  }
  return false;
}

}  // namespace driftleaf::e2e
