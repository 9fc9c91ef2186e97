#include "platform/posix/PosixFileSystem.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace driftleaf {
namespace {

// "Cannot <what> <path>: <reason>", with the reason taken from errno at the call.
[[noreturn]] void fail(const char* what, const std::string& path, int error) {
  throw FileError(std::string("Cannot ") + what + " " + path + ": " + std::strerror(error));
}

// Calls `call` again while it fails with EINTR.
template <typename Call>
auto retryOnInterrupt(Call call) {
  for (;;) {
    auto rc = call();
    if (rc >= 0 || errno != EINTR) {
      return rc;
    }
  }
}

// Closes the descriptor when the scope is left early; close() proper is checked by the caller
// through release().
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) {
      ::close(fd_);
    }
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }
  int release() { return std::exchange(fd_, -1); }

 private:
  int fd_;
};

int openChecked(const char* what, const std::string& path, int flags, mode_t mode = 0) {
  const int fd = retryOnInterrupt([&] { return ::open(path.c_str(), flags, mode); });
  if (fd < 0) {
    fail(what, path, errno);
  }
  return fd;
}

// close() is not retried on EINTR: on Linux the descriptor is gone either way.
void closeChecked(const char* what, const std::string& path, Descriptor& fd) {
  if (::close(fd.release()) != 0) {
    fail(what, path, errno);
  }
}

}  // namespace

bool PosixFileSystem::exists(const std::string& path) const {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0;
}

bool PosixFileSystem::isDirectory(const std::string& path) const {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

std::string PosixFileSystem::readFile(const std::string& path) const {
  Descriptor fd(openChecked("open", path, O_RDONLY | O_CLOEXEC));
  std::string bytes;
  char buffer[64 * 1024];
  for (;;) {
    const ssize_t n = retryOnInterrupt([&] { return ::read(fd.get(), buffer, sizeof buffer); });
    if (n < 0) {
      fail("read", path, errno);
    }
    if (n == 0) {
      break;
    }
    bytes.append(buffer, static_cast<std::size_t>(n));
  }
  closeChecked("read", path, fd);
  return bytes;
}

std::vector<std::string> PosixFileSystem::listDirectory(const std::string& path) const {
  DIR* dir = ::opendir(path.c_str());
  if (dir == nullptr) {
    fail("list", path, errno);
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
  if (::mkdir(path.c_str(), 0755) != 0) {
    fail("create folder", path, errno);
  }
}

void PosixFileSystem::writeFileDurably(const std::string& path, const std::string& bytes) {
  Descriptor fd(openChecked("write", path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
  std::size_t written = 0;
  while (written < bytes.size()) {
    const ssize_t n = retryOnInterrupt(
        [&] { return ::write(fd.get(), bytes.data() + written, bytes.size() - written); });
    if (n < 0) {
      fail("write", path, errno);
    }
    written += static_cast<std::size_t>(n);
  }
  if (retryOnInterrupt([&] { return ::fdatasync(fd.get()); }) != 0) {
    fail("write", path, errno);
  }
  closeChecked("write", path, fd);
}

void PosixFileSystem::syncDirectory(const std::string& path) {
  Descriptor fd(openChecked("flush folder", path, O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (retryOnInterrupt([&] { return ::fsync(fd.get()); }) != 0) {
    fail("flush folder", path, errno);
  }
  closeChecked("flush folder", path, fd);
}

void PosixFileSystem::removeFile(const std::string& path) {
  if (::unlink(path.c_str()) != 0) {
    fail("remove", path, errno);
  }
}

}  // namespace driftleaf
