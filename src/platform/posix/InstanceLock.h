#pragma once
// The single-instance rule: one running copy per user and session.

namespace driftleaf {

// Holds an exclusive advisory lock on a per-user lock file for its whole life. The kernel
// drops the lock when the process ends in any way (SIGKILL included), so no stale lock can
// keep the program from starting.
class InstanceMutex {
 public:
  InstanceMutex();
  ~InstanceMutex();
  InstanceMutex(const InstanceMutex&) = delete;
  InstanceMutex& operator=(const InstanceMutex&) = delete;

  // True when another copy holds the lock. A lock file that cannot be opened at all counts as
  // "not running": a broken lock never keeps the user from their notes.
  bool IsRunningAlready() const { return runningAlready_; }

 private:
  int fd_ = -1;
  bool runningAlready_ = false;
};

}  // namespace driftleaf
