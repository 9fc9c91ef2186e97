#pragma once

#include <string>
#include <vector>

#include "harness/XConnection.h"

namespace driftleaf::e2e {

// Listens on the root window from its creation on and reports every window that appeared on
// the desktop since: a top-level window mapped, a window reparented (the window manager framing
// a window, the tray taking an icon), or a change of the window manager's client list.
class RootActivity {
 public:
  explicit RootActivity(const std::string& display);
  std::vector<std::string> appearances();  // since creation or the last call

 private:
  XConnection x_;
};

}  // namespace driftleaf::e2e
