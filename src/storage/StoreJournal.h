#pragma once
// Saving the store as a small roll-forward journal, so that a crash, a full disk or an I/O error
// at any moment leaves either the old store or the new one on disk, whole:
//   1. every file to be replaced is written into .staging/ with a manifest (names, sizes,
//      checksums) last, each flushed to the disk, then the folder;
//   2. commit point: .staging/ is renamed to .ready/ and the store folder flushed;
//   3. each file of .ready/ is renamed over its namesake, the index last; .ready/ is removed.
// At start a .ready/ with a valid manifest is installed again, and a .staging/ is discarded.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/FileSystem.h"

namespace driftleaf {

struct StoreFile {
  std::string name;  // inside the store folder
  std::string bytes;
};

class StoreJournal {
 public:
  StoreJournal(FileSystem& files, std::string folder);

  // Finishes or discards what an interrupted save left behind. Throws FileError when a
  // committed save cannot be installed.
  void recover();
  // Replaces the given files, in the given order (the index last). Throws FileError; a failure
  // before the commit point leaves every old file untouched.
  void commit(const std::vector<StoreFile>& files);

  static constexpr const char* StagingName = ".staging";
  static constexpr const char* ReadyName = ".ready";
  static constexpr const char* ManifestName = "manifest";

 private:
  struct Entry {
    std::string name;
    std::uint64_t size = 0;
    std::uint64_t checksum = 0;
  };

  std::string path(const std::string& name) const { return folder_ + "/" + name; }
  void discard(const std::string& journalFolder);
  void install(const std::vector<Entry>& entries);
  std::vector<Entry> readManifest(const std::string& journalFolder) const;

  FileSystem& files_;
  std::string folder_;
};

std::uint64_t Checksum(const std::string& bytes);  // FNV-1a, 64 bits

}  // namespace driftleaf
