#pragma once
// The desktop's handlers for files and addresses on Qt (xdg-open or the desktop's own).

#include "platform/Shell.h"

namespace driftleaf {

class QtShell final : public Shell {
 public:
  void openFile(const std::string& path) override;
  void openAddress(const std::string& address) override;
  std::string programFolder() const override;
  std::string shippedLanguages() const override;
};

}  // namespace driftleaf
