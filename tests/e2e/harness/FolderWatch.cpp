/*
 * Turns the kernel's inotify events for one folder into short texts. The constructor opens a
 * non-blocking descriptor and sets the watch, so events queue up from then on, and changes()
 * empties that queue. The watch covers the folder and its direct entries, not the contents of
 * subfolders.
 */
#include "harness/FolderWatch.h"

#include <sys/inotify.h>
#include <unistd.h>

#include <cstring>
#include <stdexcept>

namespace driftleaf::e2e {
namespace {

constexpr std::uint32_t Changes = IN_CREATE | IN_MODIFY | IN_CLOSE_WRITE | IN_MOVED_FROM |
                                  IN_MOVED_TO | IN_DELETE | IN_ATTRIB | IN_DELETE_SELF |
                                  IN_MOVE_SELF;

std::string describe(std::uint32_t mask) {
  if (mask & IN_CREATE)
    return "created";
  if (mask & IN_MODIFY)
    return "modified";
  if (mask & IN_CLOSE_WRITE)
    return "closed after writing";
  if (mask & IN_MOVED_FROM)
    return "moved away";
  if (mask & IN_MOVED_TO)
    return "moved in";
  if (mask & IN_DELETE)
    return "deleted";
  if (mask & IN_ATTRIB)
    return "attributes changed";
  return "folder moved or deleted";
}

}  // namespace

FolderWatch::FolderWatch(const std::filesystem::path& folder) {
  fd_ = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  if (fd_ < 0 || ::inotify_add_watch(fd_, folder.c_str(), Changes) < 0) {
    throw std::runtime_error("cannot watch " + folder.string());
  }
}

FolderWatch::~FolderWatch() {
  ::close(fd_);
}

std::vector<std::string> FolderWatch::changes() {
  std::vector<std::string> result;
  alignas(inotify_event) char buffer[8192];
  for (;;) {
    const ssize_t got = ::read(fd_, buffer, sizeof buffer);
    // With nothing queued the non-blocking read fails instead of waiting, which ends the loop.
    if (got <= 0) {
      return result;
    }
    for (ssize_t offset = 0; offset < got;) {
      inotify_event event{};
      // Copies the fixed header; the name follows it in the buffer.
      std::memcpy(&event, buffer + offset, sizeof event);
      // The length counts padding zeros, so the name is read up to its first zero. An event on the
      // folder itself has length 0 and gives an empty name.
      const std::string name(event.len > 0 ? buffer + offset + sizeof event : "");
      result.push_back(describe(event.mask) + " " + name);
      offset += static_cast<ssize_t>(sizeof event + event.len);
    }
  }
}

}  // namespace driftleaf::e2e
