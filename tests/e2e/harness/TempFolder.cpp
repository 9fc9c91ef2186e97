/*
 * Creates a uniquely named temporary folder and removes its tree on destruction unless told
 * otherwise.
 */
#include "harness/TempFolder.h"

#include <stdlib.h>

#include <cstdlib>
#include <stdexcept>
#include <string>
#include <system_error>

namespace driftleaf::e2e {

TempFolder::TempFolder(const char* prefix) {
  std::string pattern = (std::filesystem::temp_directory_path() / prefix).string() + "-XXXXXX";
  // mkdtemp replaces the X's in place, so the buffer then holds the real path.
  if (::mkdtemp(pattern.data()) == nullptr) {
    throw std::runtime_error("cannot create a temporary folder from " + pattern);
  }
  path_ = pattern;
}

TempFolder::~TempFolder() {
  const char* keep = std::getenv("DRIFTLEAF_E2E_KEEP");
  if (keep != nullptr && std::string(keep) == "1") {
    return;
  }
  // Passing an error_code keeps a failed removal from throwing out of the destructor.
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

}  // namespace driftleaf::e2e
