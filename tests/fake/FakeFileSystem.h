#pragma once
// An in-memory file system with the semantics the store relies on (a file needs its folder, a
// write replaces the whole file) and scripted failures.

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/FileSystem.h"

namespace driftleaf::fake {

// Thrown by a scripted crash: the process "dies" at that call, and what is on the disk stays as
// it is. Not a std::exception, so that no handler of the program catches it.
struct SimulatedCrash {};

class FakeFileSystem final : public FileSystem {
 public:
  enum class Op { Read, MakeDirectory, Write, SyncDirectory, Remove };

  void guardFolder(const std::string& path) override;
  std::optional<FileStamp> stamp(const std::string& path) const override;
  void copyFile(const std::string& from, const std::string& to) override;
  bool exists(const std::string& path) const override;
  bool isDirectory(const std::string& path) const override;
  std::string readFile(const std::string& path) const override;
  std::string readFileUpTo(const std::string& path, std::size_t limit) const override;
  void checkWritable(const std::string& path) const override;
  std::vector<std::string> listDirectory(const std::string& path) const override;
  void makeDirectory(const std::string& path) override;
  void writeFileDurably(const std::string& path, const std::string& bytes) override;
  void syncDirectory(const std::string& path) override;
  void removeFile(const std::string& path) override;

  // Test control.
  // The next call of `op` whose path ends with `pathPart`, after `skip` such calls, fails.
  void failOn(Op op, std::string pathPart = "", int skip = 0);
  // The same, but the call throws SimulatedCrash instead of failing; a write it stops leaves
  // the first half of its bytes.
  void crashOn(Op op, std::string pathPart = "", int skip = 0);
  // The next read whose path ends with `pathPart` runs out of memory (std::bad_alloc).
  void exhaustMemoryOn(std::string pathPart);
  // Puts an entry that is no regular file (a link, a FIFO) at `path`: it cannot be read or
  // written, and a folder's listing shows it.
  void putOther(const std::string& path);
  // Every change inside the folder fails, as on a read-only mount.
  void makeReadOnly(const std::string& folder) { readOnly_.insert(folder); }
  // Puts a file (and its folders) in place without counting as a write.
  void put(const std::string& path, const std::string& bytes);
  // Removes a file, or a folder with everything below it, as another program would.
  void vanish(const std::string& path);
  std::optional<std::string> contents(const std::string& path) const;
  // Every file below the folder, by path.
  std::map<std::string, std::string> snapshot(const std::string& folder) const;
  // Another copy of the program holds the folder: guardFolder() on it throws FolderInUse.
  void holdFolder(const std::string& folder) { held_.insert(folder); }
  // The folder last guarded, empty before.
  const std::string& guarded() const { return guarded_; }
  int writes() const { return writes_; }
  const std::vector<std::string>& log() const { return log_; }

 private:
  void check(Op op, const std::string& path) const;
  void requireFolder(const std::string& path) const;

  void store(const std::string& path, std::string bytes);

  std::map<std::string, std::string> files_;
  // Each file's stamp: a fresh inode for every write, as a new version of the file.
  std::map<std::string, std::uint64_t> inodes_;
  std::uint64_t nextInode_ = 1;
  std::set<std::string> dirs_;
  std::set<std::string> others_;
  mutable std::vector<std::string> memoryFaults_;
  std::set<std::string> held_;
  std::string guarded_;
  std::set<std::string> readOnly_;
  struct Fault {
    Op op;
    std::string pathPart;
    int skip;
    bool crash;
  };
  mutable std::vector<Fault> faults_;
  int writes_ = 0;
  std::vector<std::string> log_;
};

}  // namespace driftleaf::fake
