#include "platform/posix/InstanceLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace driftleaf {
namespace {

constexpr const char* LockName = "driftleaf.lock";

// The user's own, and no one else may write to it.
bool Private(int fd) {
  struct stat info {};
  return ::fstat(fd, &info) == 0 && info.st_uid == ::geteuid() && (info.st_mode & 022) == 0;
}

// A descriptor of the folder that holds the lock file, or -1 when there is none to trust.
int LockFolder(const std::string& fallbackFolder) {
  const char* runtimeDir = std::getenv("XDG_RUNTIME_DIR");
  std::string folder;
  if (runtimeDir != nullptr && *runtimeDir != '\0') {
    folder = runtimeDir;
  } else {
    folder = fallbackFolder + "/driftleaf-" + std::to_string(::geteuid());
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
      return -1;
    }
  }
  int fd = -1;
  do {
    fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  } while (fd < 0 && errno == EINTR);
  if (fd >= 0 && !Private(fd)) {
    ::close(fd);
    fd = -1;
  }
  return fd;
}

}  // namespace

InstanceLock::InstanceLock(const std::string& fallbackFolder) {
  const int folder = LockFolder(fallbackFolder);
  if (folder < 0) {
    return;  // no lock to be had: run anyway
  }
  do {
    fd_ = ::openat(folder, LockName, O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0600);
  } while (fd_ < 0 && errno == EINTR);
  ::close(folder);
  struct stat info {};
  if (fd_ >= 0 && (!Private(fd_) || ::fstat(fd_, &info) != 0 || !S_ISREG(info.st_mode))) {
    ::close(fd_);
    fd_ = -1;
  }
  if (fd_ < 0) {
    return;
  }
  int rc = 0;
  do {
    rc = ::flock(fd_, LOCK_EX | LOCK_NB);
  } while (rc != 0 && errno == EINTR);
  if (rc != 0) {
    runningAlready_ = errno == EWOULDBLOCK;
    ::close(fd_);
    fd_ = -1;
  }
}

InstanceLock::~InstanceLock() {
  if (fd_ >= 0) {
    ::close(fd_);
  }
}

}  // namespace driftleaf
