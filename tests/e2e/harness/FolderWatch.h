#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace driftleaf::e2e {

// Records every change the kernel reports in a folder (a file created, written, moved in or
// out, removed), so a test can tell that nothing was written at all, even bytes equal to
// what was there.
class FolderWatch {
 public:
  explicit FolderWatch(const std::filesystem::path& folder);
  ~FolderWatch();
  FolderWatch(const FolderWatch&) = delete;
  FolderWatch& operator=(const FolderWatch&) = delete;

  // The changes reported since the last call, as "<what> <name>".
  std::vector<std::string> changes();

 private:
  int fd_ = -1;
};

}  // namespace driftleaf::e2e
