#pragma once
// The store's files on a POSIX file system: every result checked, every flush reported. Inside
// the private folder every path is opened from the folder's descriptor and no link is followed,
// so that another user who can write to a folder above it cannot redirect a read or a write.

#include <string>

#include "platform/FileSystem.h"

namespace driftleaf {

class PosixFileSystem final : public FileSystem {
 public:
  PosixFileSystem() = default;
  ~PosixFileSystem() override;
  PosixFileSystem(const PosixFileSystem&) = delete;
  PosixFileSystem& operator=(const PosixFileSystem&) = delete;

  void guardFolder(const std::string& path) override;
  bool exists(const std::string& path) const override;
  bool isDirectory(const std::string& path) const override;
  std::optional<FileStamp> stamp(const std::string& path) const override;
  std::string readFile(const std::string& path) const override;
  std::string readFileUpTo(const std::string& path, std::size_t limit) const override;
  void checkWritable(const std::string& path) const override;
  std::vector<std::string> listDirectory(const std::string& path) const override;
  void makeDirectory(const std::string& path) override;
  void writeFileDurably(const std::string& path, const std::string& bytes) override;
  void copyFile(const std::string& from, const std::string& to) override;
  void syncDirectory(const std::string& path) override;
  void removeFile(const std::string& path) override;

  // The lock file that guardFolder() holds inside the private folder.
  static constexpr const char* LockName = ".lock";

 private:
  struct Place;
  // Where `path` is: its folder's descriptor and its last name. Throws FileError (with `what`)
  // when a folder on the way inside the private folder is missing or a link.
  Place place(const char* what, const std::string& path) const;
  // The bytes of a regular file, refused past `limit` bytes.
  std::string read(const std::string& path, std::size_t limit) const;
  // The entry at `path`; a link is followed only outside the private folder and when asked.
  std::optional<FileStamp> statOf(const std::string& path, bool follow) const;

  std::string guarded_;  // the private folder, empty before guardFolder()
  int guardFd_ = -1;
  int lockFd_ = -1;  // the lock file inside it, locked for the file system's life
};

}  // namespace driftleaf
