#pragma once
// Modal dialogs on Qt; each runs a nested event loop.

#include "platform/Dialogs.h"

namespace driftleaf {

class QtDialogs final : public Dialogs {
 public:
  void messageBox(const std::string& title, const std::string& text) override;
};

}  // namespace driftleaf
