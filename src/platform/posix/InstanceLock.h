#pragma once
// The single-instance rule: one running copy per user and session.

#include <string>

namespace driftleaf {

// Holds an exclusive advisory lock on a per-user lock file for its whole life. The kernel
// drops the lock when the process ends in any way (SIGKILL included), so no stale lock can
// keep the program from starting. The lock file is in $XDG_RUNTIME_DIR, or else in a folder of
// the user's own inside `fallbackFolder` (driftleaf-<uid>); a folder or file that belongs to
// another user, or that others may write to, is not used. The store's own lock (in the user's
// folder) guards the notes whichever lock this is.
class InstanceLock {
 public:
  explicit InstanceLock(const std::string& fallbackFolder = "/tmp");
  ~InstanceLock();
  InstanceLock(const InstanceLock&) = delete;
  InstanceLock& operator=(const InstanceLock&) = delete;

  // True when another copy holds the lock. A lock file that cannot be opened at all counts as
  // "not running": a broken lock never keeps the user from their notes.
  bool isRunningAlready() const { return runningAlready_; }

 private:
  int fd_ = -1;
  bool runningAlready_ = false;
};

}  // namespace driftleaf
