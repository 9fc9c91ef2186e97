#pragma once
// Modal dialogs. Each runs a nested loop: timers and the tray keep working while it is open.

#include <string>

namespace driftleaf {

class Dialogs {
 public:
  virtual ~Dialogs() = default;
  // A message box with one OK button.
  virtual void messageBox(const std::string& title, const std::string& text) = 0;
};

}  // namespace driftleaf
