#pragma once
// The files the store and the language reader use. Paths are relative to the working directory,
// joined with '/'. Every operation either does all it says or throws FileError.

#include <stdexcept>
#include <string>
#include <vector>

namespace driftleaf {

class FileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class FileSystem {
 public:
  virtual ~FileSystem() = default;
  virtual bool exists(const std::string& path) const = 0;
  virtual bool isDirectory(const std::string& path) const = 0;
  virtual std::string readFile(const std::string& path) const = 0;
  // The names of the entries of a folder, "." and ".." left out, in no particular order.
  virtual std::vector<std::string> listDirectory(const std::string& path) const = 0;
  virtual void makeDirectory(const std::string& path) = 0;
  // Creates or truncates the file, writes all bytes and flushes them to the disk.
  virtual void writeFileDurably(const std::string& path, const std::string& bytes) = 0;
  // Flushes a folder's entries (new and removed names) to the disk.
  virtual void syncDirectory(const std::string& path) = 0;
  virtual void removeFile(const std::string& path) = 0;
};

}  // namespace driftleaf
