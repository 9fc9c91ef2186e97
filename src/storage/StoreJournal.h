#pragma once
// Saving the store through a small roll-forward journal, so that a crash, a full disk or an I/O
// error at any moment leaves either the old store or the new one on disk, whole:
//   0. every file to be replaced is checked: one the save could not write (a link, a folder, a
//      FIFO, no permission) refuses the save here, so a refused save changes nothing;
//   1. every file to be replaced goes, with its name, size and checksum, into one journal file,
//      .journal/log, sealed with a checksum of its own and flushed — the commit point;
//   2. each file is then rewritten in place and flushed, the index last.
// A failure before the commit point leaves every old file untouched. After it, the journal
// holds the whole new store: a start (or the next save) rewrites every file that does not hold
// its journalled bytes, which is safe to repeat. A torn or cut-short journal is never valid.
// Once nothing is left to install the journal file is emptied, not removed, so that its name
// stays. One journal file and no renames keep a save to one flush more than the files it
// changes (commit() says which flush is for what).

#include <cstdint>
#include <string>
#include <vector>

#include "platform/FileSystem.h"

namespace driftleaf {

struct StoreFile {
  std::string name;  // inside the store folder
  std::string bytes;
  friend bool operator==(const StoreFile&, const StoreFile&) = default;
};

class StoreJournal {
 public:
  StoreJournal(FileSystem& files, std::string folder);

  // Finishes a committed save whose files are not all in place. At start the journal is then
  // emptied. Throws FileError.
  void recover(bool atStart);
  // Replaces the given files, in the given order (the index last), each known to differ from
  // the disk. An earlier save that may not have been installed whole is finished first.
  // Throws FileError.
  void commit(const std::vector<StoreFile>& files, bool earlierSaveUnfinished);

  static constexpr const char* JournalFolder = ".journal";
  static constexpr const char* LogName = "log";

  // The journal's bytes for the files, and the files back from them (empty when not valid).
  static std::string Seal(const std::vector<StoreFile>& files);
  static std::vector<StoreFile> Unseal(const std::string& log);

 private:
  std::string path(const std::string& name) const { return folder_ + "/" + name; }
  std::string logPath() const;
  // Rewrites the files (only those that do not hold their bytes, when told to compare); true
  // when one was created.
  bool install(const std::vector<StoreFile>& files, bool compare);

  FileSystem& files_;
  std::string folder_;
};

std::uint64_t Checksum(const std::string& bytes);  // 64 bits, of the bytes and their number

}  // namespace driftleaf
