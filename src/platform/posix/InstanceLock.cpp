#include "platform/posix/InstanceLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>

namespace driftleaf {
namespace {

std::string lockPath() {
  const char* runtimeDir = std::getenv("XDG_RUNTIME_DIR");
  if (runtimeDir != nullptr && *runtimeDir != '\0') {
    return std::string(runtimeDir) + "/driftleaf.lock";
  }
  return "/tmp/driftleaf-" + std::to_string(getuid()) + ".lock";
}

}  // namespace

InstanceMutex::InstanceMutex() {
  const std::string path = lockPath();
  do {
    fd_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  } while (fd_ < 0 && errno == EINTR);
  if (fd_ < 0) {
    return;  // no lock to be had: run anyway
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

InstanceMutex::~InstanceMutex() {
  if (fd_ >= 0) {
    ::close(fd_);
  }
}

}  // namespace driftleaf
