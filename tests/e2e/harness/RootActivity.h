#pragma once

#include <string>
#include <utility>
#include <vector>

#include "harness/XConnection.h"

namespace driftleaf::e2e {

// Listens on the root window from its creation on and reports every window that appeared on
// the desktop since: a top-level window mapped, a window reparented (the window manager framing
// a window, the tray taking an icon), or a change of the window manager's client list; or every
// place a top-level window was put at.
class RootActivity {
 public:
  explicit RootActivity(const std::string& display);
  std::vector<std::string> appearances();  // since creation or the last call
  // The corners `top` (a top-level window: a frame, or a window without one) was configured at
  // since creation or the last call; the reports of other windows are passed over.
  std::vector<std::pair<int, int>> placesOf(Window top);

 private:
  XConnection x_;
};

}  // namespace driftleaf::e2e
