#pragma once

#include <filesystem>

namespace driftleaf::e2e {

// A folder of its own under the system's temporary folder, removed with everything in it when the
// object goes; set DRIFTLEAF_E2E_KEEP=1 to keep it for a look after a run.
class TempFolder {
 public:
  explicit TempFolder(const char* prefix = "driftleaf-e2e");
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace driftleaf::e2e
