#include "platform/posix/PosixFileSystem.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>
#include <utility>

#include "platform/posix/RegularFile.h"
#include "platform/posix/RetryOnInterrupt.h"

namespace driftleaf {
namespace {

// Files are the user's alone, folders open to the user alone, whatever the umask allows.
constexpr mode_t PrivateFile = 0600;
constexpr mode_t PrivateFolder = 0700;

// "Cannot <what> <path>: <reason>", with the reason taken from errno at the call.
[[noreturn]] void fail(const char* what, const std::string& path, int error) {
  throw FileError(std::string("Cannot ") + what + " " + path + ": " + std::strerror(error));
}

[[noreturn]] void failBecause(const char* what, const std::string& path, const char* reason) {
  throw FileError(std::string("Cannot ") + what + " " + path + ": " + reason);
}

// Closes the descriptor when the scope is left early; close() proper is checked by the caller
// through release().
class Descriptor {
 public:
  explicit Descriptor(int fd = -1) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) {
      ::close(fd_);
    }
  }
  Descriptor(Descriptor&& other) noexcept : fd_(other.release()) {}
  Descriptor& operator=(Descriptor&& other) noexcept {
    if (this != &other) {
      if (fd_ >= 0) {
        ::close(fd_);
      }
      fd_ = other.release();
    }
    return *this;
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }
  int release() { return std::exchange(fd_, -1); }

 private:
  int fd_;
};

// close() is not retried on EINTR: on Linux the descriptor is gone either way.
void closeChecked(const char* what, const std::string& path, Descriptor& fd) {
  if (::close(fd.release()) != 0) {
    fail(what, path, errno);
  }
}

// The message for an open that refused a link: O_NOFOLLOW gives ELOOP, and ENOTDIR when a
// folder was asked for. `dir` and `name` are where the open looked.
[[noreturn]] void failOpen(const char* what, const std::string& path, int error, bool follow,
                           int dir, const std::string& name) {
  struct stat info {};
  const bool link =
      error == ELOOP ||
      (error == ENOTDIR && ::fstatat(dir, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 &&
       S_ISLNK(info.st_mode));
  if (!follow && link) {
    failBecause(what, path, "it is a symbolic link");
  }
  fail(what, path, error);
}

FileStamp stampOf(const struct stat& info) {
  FileStamp s;
  s.kind = S_ISREG(info.st_mode)   ? FileStamp::Kind::File
           : S_ISDIR(info.st_mode) ? FileStamp::Kind::Folder
                                   : FileStamp::Kind::Other;
  s.size = static_cast<std::uint64_t>(info.st_size);
  s.modified =
      static_cast<std::int64_t>(info.st_mtim.tv_sec) * 1'000'000'000 + info.st_mtim.tv_nsec;
  s.inode = static_cast<std::uint64_t>(info.st_ino);
  s.device = static_cast<std::uint64_t>(info.st_dev);
  return s;
}

std::string tooLarge(std::size_t limit) {
  return "it holds more than " + std::to_string(limit) + " bytes";
}

// The folder part of a path outside the private folder ("." for a bare name).
std::string parentOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) {
    return ".";
  }
  return slash == 0 ? "/" : path.substr(0, slash);
}

// Returns the file's size.
std::size_t requireRegular(const char* what, const std::string& path, int fd) {
  struct stat info {};
  if (::fstat(fd, &info) != 0) {
    fail(what, path, errno);
  }
  if (const char* reason = NotRegularReason(info.st_mode)) {
    failBecause(what, path, reason);
  }
  return static_cast<std::size_t>(info.st_size);
}

void writeAll(const std::string& path, int fd, const std::string& bytes) {
  std::size_t written = 0;
  while (written < bytes.size()) {
    const ssize_t n = RetryOnInterrupt(
        [&] { return ::write(fd, bytes.data() + written, bytes.size() - written); });
    if (n < 0) {
      fail("write", path, errno);
    }
    written += static_cast<std::size_t>(n);
  }
  if (RetryOnInterrupt([&] { return ::fdatasync(fd); }) != 0) {
    fail("write", path, errno);
  }
}

}  // namespace

// A path's folder and last name. Inside the private folder `dir` is a descriptor walked down
// from the folder's own, one name at a time with no link followed; elsewhere it is the working
// directory and the path is used as it stands.
struct PosixFileSystem::Place {
  Descriptor owned;
  int dir = AT_FDCWD;
  std::string name;
  bool follow = true;  // links are followed: outside the private folder only
};

PosixFileSystem::~PosixFileSystem() {
  if (lockFd_ >= 0) {
    ::close(lockFd_);
  }
  if (guardFd_ >= 0) {
    ::close(guardFd_);
  }
}

PosixFileSystem::Place PosixFileSystem::place(const char* what, const std::string& path) const {
  Place p;
  if (guarded_.empty() || path.size() <= guarded_.size() + 1 ||
      path.compare(0, guarded_.size(), guarded_) != 0 || path[guarded_.size()] != '/') {
    p.name = path;
    // The private folder itself is never taken through a link.
    p.follow = guarded_.empty() || path != guarded_;
    return p;
  }
  p.follow = false;
  p.dir = guardFd_;
  std::string_view rest = std::string_view(path).substr(guarded_.size() + 1);
  for (std::size_t slash; (slash = rest.find('/')) != std::string_view::npos;) {
    const std::string part(rest.substr(0, slash));
    const int fd = RetryOnInterrupt([&] {
      return ::openat(p.dir, part.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    });
    if (fd < 0) {
      failOpen(what, path, errno, false, p.dir, part);
    }
    p.owned = Descriptor(fd);
    p.dir = fd;
    rest.remove_prefix(slash + 1);
  }
  p.name = std::string(rest);
  return p;
}

void PosixFileSystem::guardFolder(const std::string& path) {
  Descriptor folder(RetryOnInterrupt(
      [&] { return ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC); }));
  if (folder.get() < 0) {
    failOpen("use", path, errno, false, AT_FDCWD, path);
  }
  struct stat info {};
  if (::fstat(folder.get(), &info) != 0) {
    fail("use", path, errno);
  }
  if (info.st_uid != ::geteuid()) {
    failBecause("use", path, "the folder belongs to another user");
  }
  struct stat held {};
  if (guardFd_ >= 0 && lockFd_ >= 0 && ::fstat(guardFd_, &held) == 0 &&
      held.st_dev == info.st_dev && held.st_ino == info.st_ino) {
    guarded_ = path;
    return;  // the same folder, already locked
  }
  Descriptor lock(RetryOnInterrupt([&] {
    return ::openat(folder.get(), LockName, O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC,
                    PrivateFile);
  }));
  if (lock.get() < 0 && errno != EACCES && errno != EROFS) {
    failOpen("lock", path + "/" + LockName, errno, false, folder.get(), LockName);
  }
  // A folder that may not be written to is read without the lock: no copy can change it.
  if (lock.get() >= 0) {
    requireRegular("lock", path + "/" + LockName, lock.get());
    struct stat lockInfo {};
    if (::fstat(lock.get(), &lockInfo) != 0 || lockInfo.st_uid != ::geteuid()) {
      failBecause("lock", path + "/" + LockName, "the file belongs to another user");
    }
    if (RetryOnInterrupt([&] { return ::flock(lock.get(), LOCK_EX | LOCK_NB); }) != 0) {
      if (errno == EWOULDBLOCK) {
        throw FolderInUse("Cannot use " + path + ": another copy of Driftleaf is using it");
      }
      fail("lock", path + "/" + LockName, errno);
    }
  }
  if (lockFd_ >= 0) {
    ::close(lockFd_);
  }
  if (guardFd_ >= 0) {
    ::close(guardFd_);
  }
  lockFd_ = lock.release();
  guardFd_ = folder.release();
  guarded_ = path;
}

bool PosixFileSystem::exists(const std::string& path) const {
  return statOf(path, true).has_value();
}

bool PosixFileSystem::isDirectory(const std::string& path) const {
  const std::optional<FileStamp> s = statOf(path, true);
  return s && s->kind == FileStamp::Kind::Folder;
}

std::optional<FileStamp> PosixFileSystem::stamp(const std::string& path) const {
  return statOf(path, false);
}

std::optional<FileStamp> PosixFileSystem::statOf(const std::string& path, bool follow) const {
  try {
    const Place p = place("use", path);
    struct stat info {};
    const int flags = follow && p.follow ? 0 : AT_SYMLINK_NOFOLLOW;
    if (::fstatat(p.dir, p.name.c_str(), &info, flags) != 0) {
      return std::nullopt;
    }
    return stampOf(info);
  } catch (const FileError&) {
    return std::nullopt;  // a folder on the way is missing or a link: nothing there
  }
}

std::string PosixFileSystem::readFile(const std::string& path) const {
  return read(path, std::numeric_limits<std::size_t>::max());
}

std::string PosixFileSystem::readFileUpTo(const std::string& path, std::size_t limit) const {
  return read(path, limit);
}

std::string PosixFileSystem::read(const std::string& path, std::size_t limit) const {
  const Place p = place("open", path);
  // Non-blocking, so that a FIFO cannot hold the open; it is refused right after.
  const int flags = O_RDONLY | O_NONBLOCK | O_CLOEXEC | (p.follow ? 0 : O_NOFOLLOW);
  Descriptor fd(RetryOnInterrupt([&] { return ::openat(p.dir, p.name.c_str(), flags); }));
  if (fd.get() < 0) {
    failOpen("open", path, errno, p.follow, p.dir, p.name);
  }
  std::string bytes;
  // Room for the whole file at once: a note may hold many megabytes, and a string that grows
  // holds its old and its new buffer for a moment.
  // A file of /proc may say it is empty and never end: the limit counts what was read.
  const std::size_t size = requireRegular("read", path, fd.get());
  if (size > limit) {
    throw FileTooLarge("Cannot read " + path + ": " + tooLarge(limit));
  }
  bytes.reserve(size);
  char buffer[64 * 1024];
  for (;;) {
    const ssize_t n = RetryOnInterrupt([&] { return ::read(fd.get(), buffer, sizeof buffer); });
    if (n < 0) {
      fail("read", path, errno);
    }
    if (n == 0) {
      break;
    }
    if (static_cast<std::size_t>(n) > limit - bytes.size()) {
      throw FileTooLarge("Cannot read " + path + ": " + tooLarge(limit));
    }
    bytes.append(buffer, static_cast<std::size_t>(n));
  }
  closeChecked("read", path, fd);
  return bytes;
}

std::vector<std::string> PosixFileSystem::listDirectory(const std::string& path) const {
  const Place p = place("list", path);
  const int flags = O_RDONLY | O_DIRECTORY | O_CLOEXEC | (p.follow ? 0 : O_NOFOLLOW);
  const int fd = RetryOnInterrupt([&] { return ::openat(p.dir, p.name.c_str(), flags); });
  if (fd < 0) {
    failOpen("list", path, errno, p.follow, p.dir, p.name);
  }
  DIR* dir = ::fdopendir(fd);
  if (dir == nullptr) {
    const int error = errno;
    ::close(fd);
    fail("list", path, error);
  }
  std::vector<std::string> names;
  for (;;) {
    errno = 0;
    const dirent* entry = ::readdir(dir);
    if (entry == nullptr) {
      const int error = errno;
      ::closedir(dir);
      if (error != 0) {
        fail("list", path, error);
      }
      return names;
    }
    const std::string name = entry->d_name;
    if (name != "." && name != "..") {
      names.push_back(name);
    }
  }
}

void PosixFileSystem::makeDirectory(const std::string& path) {
  const Place p = place("create folder", path);
  if (::mkdirat(p.dir, p.name.c_str(), PrivateFolder) != 0) {
    const int error = errno;
    struct stat info {};
    if (error == EEXIST && !p.follow &&
        ::fstatat(p.dir, p.name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 &&
        S_ISLNK(info.st_mode)) {
      failBecause("create folder", path, "it is a symbolic link");
    }
    fail("create folder", path, error);
  }
}

void PosixFileSystem::writeFileDurably(const std::string& path, const std::string& bytes) {
  const Place p = place("write", path);
  const int flags =
      O_WRONLY | O_CREAT | O_TRUNC | O_NONBLOCK | O_CLOEXEC | (p.follow ? 0 : O_NOFOLLOW);
  Descriptor fd(
      RetryOnInterrupt([&] { return ::openat(p.dir, p.name.c_str(), flags, PrivateFile); }));
  if (fd.get() < 0) {
    failOpen("write", path, errno, p.follow, p.dir, p.name);
  }
  if (!p.follow) {
    requireRegular("write", path, fd.get());  // a store file is never a FIFO or a device
  }
  writeAll(path, fd.get(), bytes);
  closeChecked("write", path, fd);
}

void PosixFileSystem::checkWritable(const std::string& path) const {
  const Place p = place("write", path);
  struct stat info {};
  if (::fstatat(p.dir, p.name.c_str(), &info, p.follow ? 0 : AT_SYMLINK_NOFOLLOW) != 0) {
    if (errno != ENOENT) {
      fail("write", path, errno);
    }
    // A new file: its folder must take a new name.
    if (::faccessat(p.dir, p.follow ? parentOf(p.name).c_str() : ".", W_OK | X_OK, AT_EACCESS) !=
        0) {
      fail("write", path, errno);
    }
    return;
  }
  if (S_ISLNK(info.st_mode)) {
    failBecause("write", path, "it is a symbolic link");
  }
  if (!S_ISREG(info.st_mode)) {
    failBecause("write", path,
                S_ISDIR(info.st_mode) ? "it is a folder" : "it is not a regular file");
  }
  if (::faccessat(p.dir, p.name.c_str(), W_OK, AT_EACCESS) != 0) {
    fail("write", path, errno);
  }
}

void PosixFileSystem::copyFile(const std::string& from, const std::string& to) {
  const std::string bytes = readFile(from);
  struct stat info {};
  {
    const Place p = place("copy", from);
    if (::fstatat(p.dir, p.name.c_str(), &info, p.follow ? 0 : AT_SYMLINK_NOFOLLOW) != 0) {
      fail("copy", from, errno);
    }
  }
  const Place p = place("write", to);
  const int flags = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;
  const mode_t mode = info.st_mode & PrivateFile;
  Descriptor fd(RetryOnInterrupt([&] { return ::openat(p.dir, p.name.c_str(), flags, mode); }));
  if (fd.get() < 0) {
    failOpen("write", to, errno, false, p.dir, p.name);
  }
  // The umask may only narrow the mode; fchmod makes it exact.
  if (::fchmod(fd.get(), mode) != 0) {
    fail("write", to, errno);
  }
  writeAll(to, fd.get(), bytes);
  closeChecked("write", to, fd);
}

void PosixFileSystem::syncDirectory(const std::string& path) {
  const Place p = place("flush folder", path);
  const int flags = O_RDONLY | O_DIRECTORY | O_CLOEXEC | (p.follow ? 0 : O_NOFOLLOW);
  Descriptor fd(RetryOnInterrupt([&] { return ::openat(p.dir, p.name.c_str(), flags); }));
  if (fd.get() < 0) {
    failOpen("flush folder", path, errno, p.follow, p.dir, p.name);
  }
  if (RetryOnInterrupt([&] { return ::fsync(fd.get()); }) != 0) {
    fail("flush folder", path, errno);
  }
  closeChecked("flush folder", path, fd);
}

void PosixFileSystem::removeFile(const std::string& path) {
  const Place p = place("remove", path);
  if (::unlinkat(p.dir, p.name.c_str(), 0) != 0) {
    fail("remove", path, errno);
  }
}

}  // namespace driftleaf
