/*
 * Open requests open nothing: each is appended to a public list in call order, duplicates
 * included, and the folder queries answer from public fields.
 */
#pragma once
// The in-memory shell: records what it was asked to open.

#include <string>
#include <vector>

#include "platform/Shell.h"

namespace driftleaf::fake {

class FakeShell final : public Shell {
 public:
  void openFile(const std::string& path) override { openedFiles.push_back(path); }
  void openAddress(const std::string& address) override { openedAddresses.push_back(address); }
  std::string programFolder() const override { return installedIn; }
  std::string shippedLanguages() const override { return languagesIn; }

  // Read afresh at each query, so changing one affects later queries only.
  std::string installedIn = "/opt/driftleaf";
  std::string languagesIn = "/usr/share/driftleaf";
  std::vector<std::string> openedFiles;
  std::vector<std::string> openedAddresses;
};

}  // namespace driftleaf::fake
