#pragma once
// The store's files on a POSIX file system: every result checked, every flush reported.

#include "platform/FileSystem.h"

namespace driftleaf {

class PosixFileSystem final : public FileSystem {
 public:
  bool exists(const std::string& path) const override;
  bool isDirectory(const std::string& path) const override;
  std::string readFile(const std::string& path) const override;
  std::vector<std::string> listDirectory(const std::string& path) const override;
  void makeDirectory(const std::string& path) override;
  void writeFileDurably(const std::string& path, const std::string& bytes) override;
  void syncDirectory(const std::string& path) override;
  void removeFile(const std::string& path) override;
};

}  // namespace driftleaf
