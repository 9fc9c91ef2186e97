#pragma once
// The files the store and the language reader use. Paths are relative to the working directory,
// joined with '/'. Every operation either does all it says or throws FileError.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace driftleaf {

class FileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The private folder is used by another running copy of the program.
class FolderInUse : public FileError {
 public:
  using FileError::FileError;
};

// A file meant to be small holds more than its limit.
class FileTooLarge : public FileError {
 public:
  using FileError::FileError;
};

// What is known of one entry without following a link: enough to tell whether a file is still
// the one last read or written.
struct FileStamp {
  enum class Kind { File, Folder, Other };  // Other: a link, a FIFO, a device, a socket
  Kind kind = Kind::Other;
  std::uint64_t size = 0;
  std::int64_t modified = 0;  // nanoseconds
  std::uint64_t inode = 0;
  std::uint64_t device = 0;
  friend bool operator==(const FileStamp&, const FileStamp&) = default;
};

class FileSystem {
 public:
  virtual ~FileSystem() = default;
  // Makes `path` the private folder: it must be a folder of the user's own and no link. It is
  // locked against other copies of the program for as long as this file system lives, and from
  // now on every path inside it is opened from that folder, following no link. Throws FileError,
  // FolderInUse when another copy holds it.
  virtual void guardFolder(const std::string& path) = 0;
  virtual bool exists(const std::string& path) const = 0;
  virtual bool isDirectory(const std::string& path) const = 0;
  // The entry itself, a link not followed; none when there is nothing.
  virtual std::optional<FileStamp> stamp(const std::string& path) const = 0;
  // The bytes of a regular file (a FIFO, a device or a folder is refused).
  virtual std::string readFile(const std::string& path) const = 0;
  // The same for a file that is meant to be small: one that holds more than `limit` bytes is
  // refused (FileTooLarge) after at most `limit` + 1 bytes were read, so that a file with no end
  // (some files of /proc) cannot fill the memory.
  virtual std::string readFileUpTo(const std::string& path, std::size_t limit) const = 0;
  // The names of the entries of a folder, "." and ".." left out, in no particular order.
  virtual std::vector<std::string> listDirectory(const std::string& path) const = 0;
  virtual void makeDirectory(const std::string& path) = 0;  // open to the user only
  // Creates (readable by the user only) or truncates the file, writes all bytes and flushes them
  // to the disk.
  virtual void writeFileDurably(const std::string& path, const std::string& bytes) = 0;
  // Throws the FileError that writeFileDurably(path, …) would throw before it changed anything:
  // the entry is a link, a folder, a FIFO or a device, or the user may not write it (or, when it
  // is missing, its folder). Changes nothing.
  virtual void checkWritable(const std::string& path) const = 0;
  // Writes a new file `to` durably with the bytes of `from`, no more readable than `from`.
  virtual void copyFile(const std::string& from, const std::string& to) = 0;
  // Flushes a folder's entries (new and removed names) to the disk.
  virtual void syncDirectory(const std::string& path) = 0;
  virtual void removeFile(const std::string& path) = 0;
};

}  // namespace driftleaf
