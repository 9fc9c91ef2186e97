#pragma once

#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "harness/Poll.h"

namespace driftleaf::e2e {

// How a child process ended.
struct ExitStatus {
  bool exited = false;  // ended by exit(); otherwise killed by `signal`
  int code = 0;
  int signal = 0;

  bool cleanExit() const { return exited && code == 0; }
  std::string describe() const;
};

struct ChildSpec {
  std::vector<std::string> argv;  // argv[0] is looked up in PATH
  std::vector<std::string> env;   // the whole environment, "NAME=value"
  std::filesystem::path workdir;  // empty: the runner's own
  std::filesystem::path output;   // stdout and stderr go here; empty: /dev/null
  int inheritFd = -1;             // one descriptor the child keeps open under its number
};

// One process this runner started. It is stopped only through its own pid, and a child still
// running when the object goes is killed and reaped, so no test leaves a process behind. The
// kernel kills the child too when the runner dies first.
class Child {
 public:
  Child() = default;
  static Child Spawn(const ChildSpec& launch);  // throws std::runtime_error when exec fails
  Child(Child&& other) noexcept;
  Child& operator=(Child&& other) noexcept;
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;
  ~Child();

  pid_t pid() const { return pid_; }
  bool running();              // reaps the child when it has ended
  void signal(int sig) const;  // only while the child has not been reaped
  std::optional<ExitStatus> waitExit(milliseconds timeout);
  ExitStatus stop(milliseconds grace = milliseconds(5000));  // SIGTERM, then SIGKILL
  const std::optional<ExitStatus>& status() const { return status_; }

 private:
  explicit Child(pid_t pid) : pid_(pid) {}
  void reapOrKill();

  pid_t pid_ = -1;
  std::optional<ExitStatus> status_;
};

// The runner's own environment, and edits of such a list.
std::vector<std::string> InheritedEnvironment();
void SetVariable(std::vector<std::string>& env, const std::string& name, const std::string& value);
void RemoveVariable(std::vector<std::string>& env, const std::string& name);

}  // namespace driftleaf::e2e
