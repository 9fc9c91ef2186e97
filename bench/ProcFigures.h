#pragma once

#include <sys/types.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// What the kernel tells about a running process, from /proc.
namespace driftleaf::bench {

// A "Vm…:" line of /proc/<pid>/status in kilobytes (VmHWM, VmRSS, …).
std::optional<std::int64_t> StatusKilobytes(pid_t pid, const std::string& field);

// The processor time the process has used so far, user and system, in seconds.
std::optional<double> CpuSeconds(pid_t pid);
// The same to the nanosecond, all of its threads together, as the scheduler counts their time on
// a processor (the kernel's tick of CpuSeconds is 10 ms, too coarse for one frame).
std::optional<double> RunMilliseconds(pid_t pid);

// The context switches of one thread so far: every time it slept and was woken, and every time
// it was preempted. A thread that never wakes adds nothing.
struct ThreadSwitches {
  pid_t tid = 0;
  std::string name;
  std::int64_t voluntary = 0;
  std::int64_t involuntary = 0;
};
std::vector<ThreadSwitches> Switches(pid_t pid);

// How many switches each thread made between two readings; a thread born in between counts all
// of its switches.
struct Wakeups {
  std::int64_t total = 0;
  std::vector<ThreadSwitches> perThread;  // differences, busiest first
};
Wakeups Between(const std::vector<ThreadSwitches>& before,
                const std::vector<ThreadSwitches>& after);

}  // namespace driftleaf::bench
