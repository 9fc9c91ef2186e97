// The journal's reader on any bytes, and on any bytes sealed the way a save seals them (so that
// the reader's parsing of the files behind the seal is reached). Whatever it accepts, sealed
// again, reads back as the same files; and files made from the input, sealed, read back whole.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "Require.h"
#include "storage/StoreJournal.h"

namespace driftleaf::fuzz {
namespace {

void CheckAccepted(const std::string& log) {
  const std::vector<StoreFile> files = StoreJournal::Unseal(log);
  if (files.empty())
    return;
  const std::string sealed = StoreJournal::Seal(files);
  Require(StoreJournal::Unseal(sealed) == files, "an accepted journal, sealed again, reads back");
}

// Files named from the input's bytes, split at NUL bytes: name, contents, name, contents ...
std::vector<StoreFile> FilesOf(std::string_view input) {
  std::vector<StoreFile> files;
  std::vector<std::string_view> parts;
  for (std::size_t start = 0;;) {
    const std::size_t end = input.find('\0', start);
    parts.push_back(input.substr(start, end == std::string_view::npos ? end : end - start));
    if (end == std::string_view::npos)
      break;
    start = end + 1;
  }
  for (std::size_t i = 0; i + 1 < parts.size(); i += 2) {
    // A name the journal accepts: one plain file name inside the store.
    std::string name = "f";
    for (const char c : parts[i]) {
      if (c != '/' && c != '\\' && c != '\r' && c != '\n')
        name += c;
    }
    files.push_back({name, std::string(parts[i + 1])});
  }
  return files;
}

}  // namespace
}  // namespace driftleaf::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace driftleaf;
  using namespace driftleaf::fuzz;
  const std::string input(reinterpret_cast<const char*>(data), size);
  CheckAccepted(input);
  CheckAccepted(input + "end " + std::to_string(Checksum(input)) + "\r\n");
  const std::vector<StoreFile> files = FilesOf(input);
  if (!files.empty())
    Require(StoreJournal::Unseal(StoreJournal::Seal(files)) == files, "sealed files read back");
  return 0;
}
