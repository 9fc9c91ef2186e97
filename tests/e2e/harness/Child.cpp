/*
 * Starts a child process, follows it to its end and cleans up after it. Spawn builds the argument
 * and environment arrays before the fork, then learns through a pipe whether exec worked. The
 * process is reaped in running, which stores the status; signal, waitExit, stop and the destructor
 * rely on that to leave a finished pid alone. A move hands the pid over, so that two objects do
 * not answer for one process.
 */
#include "harness/Child.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <utility>

extern char** environ;

namespace driftleaf::e2e {
namespace {

// The result points into `strings`, which must outlive it unchanged; exec needs the closing null.
std::vector<char*> pointers(const std::vector<std::string>& strings) {
  std::vector<char*> result;
  result.reserve(strings.size() + 1);
  for (const std::string& s : strings) {
    result.push_back(const_cast<char*>(s.c_str()));
  }
  result.push_back(nullptr);
  return result;
}

ExitStatus decode(int raw) {
  ExitStatus status;
  if (WIFEXITED(raw)) {
    status.exited = true;
    status.code = WEXITSTATUS(raw);
  } else if (WIFSIGNALED(raw)) {
    status.signal = WTERMSIG(raw);
  }
  return status;
}

// Runs in the forked child: only async-signal-safe calls until exec. A failure is reported to
// the parent as an errno through `report`, which exec closes on success.
[[noreturn]] void becomeChild(const ChildSpec& launch, char** argv, char** envp, int outFd,
                              int report, pid_t parent) {
  ::prctl(PR_SET_PDEATHSIG, SIGKILL);
  // Had the parent died before prctl took effect, no death signal would ever come; a changed
  // parent pid shows that.
  if (::getppid() != parent) {
    ::_exit(127);
  }
  const int nullIn = ::open("/dev/null", O_RDONLY);
  if (nullIn >= 0) {
    ::dup2(nullIn, STDIN_FILENO);
  }
  if (outFd >= 0) {
    ::dup2(outFd, STDOUT_FILENO);
    ::dup2(outFd, STDERR_FILENO);
  }
  if (launch.inheritFd >= 0) {
    // Descriptor flags belong to each process, so clearing this one here leaves the parent's copy
    // close-on-exec.
    const int flags = ::fcntl(launch.inheritFd, F_GETFD);
    ::fcntl(launch.inheritFd, F_SETFD, flags & ~FD_CLOEXEC);
  }
  // A signal mask survives exec: without this, a SIGTERM blocked in the runner would stay blocked
  // in the program.
  sigset_t none;
  sigemptyset(&none);
  ::sigprocmask(SIG_SETMASK, &none, nullptr);
  if (!launch.workdir.empty() && ::chdir(launch.workdir.c_str()) != 0) {
    const int error = errno;
    [[maybe_unused]] const auto written = ::write(report, &error, sizeof error);
    ::_exit(127);
  }
  ::execvpe(argv[0], argv, envp);
  const int error = errno;
  [[maybe_unused]] const auto written = ::write(report, &error, sizeof error);
  ::_exit(127);
}

}  // namespace

std::string ExitStatus::describe() const {
  return exited ? "exit status " + std::to_string(code)
                : "killed by signal " + std::to_string(signal);
}

Child Child::Spawn(const ChildSpec& launch) {
  if (launch.argv.empty()) {
    throw std::runtime_error("no program to start");
  }
  // A relative program path means the runner's folder, not the child's working folder.
  std::vector<std::string> args = launch.argv;
  // A name without a slash is left for execvpe, which searches the runner's PATH, not the one in
  // launch.env.
  if (args[0].find('/') != std::string::npos) {
    args[0] = std::filesystem::absolute(args[0]).string();
  }
  std::vector<char*> argv = pointers(args);
  std::vector<char*> envp = pointers(launch.env);
  int outFd = -1;
  if (!launch.output.empty()) {
    // Append mode keeps what an earlier child wrote to the same file.
    outFd = ::open(launch.output.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (outFd < 0) {
      throw std::runtime_error("cannot open " + launch.output.string());
    }
  }
  int report[2];
  if (::pipe2(report, O_CLOEXEC) != 0) {
    throw std::runtime_error("pipe2 failed");
  }
  const pid_t parent = ::getpid();
  const pid_t pid = ::fork();
  if (pid == 0) {
    becomeChild(launch, argv.data(), envp.data(), outFd, report[1], parent);
  }
  ::close(report[1]);
  if (outFd >= 0) {
    ::close(outFd);
  }
  if (pid < 0) {
    ::close(report[0]);
    throw std::runtime_error("fork failed");
  }
  // The read blocks until the child execs or fails: 0 bytes mean exec worked, more carry its
  // errno. The parent's write end is closed above, or end of file would never come.
  int error = 0;
  ssize_t got = 0;
  do {
    got = ::read(report[0], &error, sizeof error);
  } while (got < 0 && errno == EINTR);
  ::close(report[0]);
  Child child(pid);
  if (got > 0) {
    // Reaps the failed child before the throw.
    child.waitExit(milliseconds(5000));
    throw std::runtime_error("cannot start " + launch.argv[0] + ": " + std::strerror(error));
  }
  return child;
}

// A pid of -1 makes running, signal and the destructor of the moved-from object do nothing.
Child::Child(Child&& other) noexcept
    : pid_(std::exchange(other.pid_, -1)), status_(std::exchange(other.status_, std::nullopt)) {}

Child& Child::operator=(Child&& other) noexcept {
  if (this != &other) {
    // Ends the process held so far, which would otherwise lose its owner when the pid is
    // overwritten.
    reapOrKill();
    pid_ = std::exchange(other.pid_, -1);
    status_ = std::exchange(other.status_, std::nullopt);
  }
  return *this;
}

Child::~Child() {
  reapOrKill();
}

void Child::reapOrKill() {
  // Calling running first reaps a child that has already ended, so only a live one is killed.
  if (pid_ > 0 && running()) {
    ::kill(pid_, SIGKILL);
    waitExit(milliseconds(10000));
  }
}

bool Child::running() {
  if (pid_ <= 0 || status_) {
    return false;
  }
  int raw = 0;
  pid_t got = 0;
  do {
    got = ::waitpid(pid_, &raw, WNOHANG);
  } while (got < 0 && errno == EINTR);
  if (got == pid_) {
    status_ = decode(raw);
    return false;
  }
  // 0 means the child still runs. An error counts as not running but stores no status, so waitExit
  // then returns nothing.
  return got == 0;
}

void Child::signal(int sig) const {
  // A reaped pid may belong to another process by now: never signal it.
  if (pid_ > 0 && !status_) {
    ::kill(pid_, sig);
  }
}

std::optional<ExitStatus> Child::waitExit(milliseconds timeout) {
  // The poll fills status_ through running; after a timeout it is still empty, which is how stop
  // knows to send SIGKILL.
  PollUntil([this] { return !running(); }, timeout, milliseconds(2));
  return status_;
}

ExitStatus Child::stop(milliseconds grace) {
  signal(SIGTERM);
  if (!waitExit(grace)) {
    signal(SIGKILL);
    waitExit(milliseconds(10000));
  }
  return status_.value_or(ExitStatus{});
}

std::vector<std::string> InheritedEnvironment() {
  std::vector<std::string> env;
  for (char** p = environ; *p != nullptr; ++p) {
    env.emplace_back(*p);
  }
  return env;
}

void RemoveVariable(std::vector<std::string>& env, const std::string& name) {
  // With the equals sign in the prefix, removing PATH leaves an entry such as PATH_X=1 alone.
  const std::string prefix = name + "=";
  std::erase_if(env, [&](const std::string& entry) { return entry.starts_with(prefix); });
}

void SetVariable(std::vector<std::string>& env, const std::string& name, const std::string& value) {
  // Removing first leaves a single entry for the name, even if the list held duplicates.
  RemoveVariable(env, name);
  env.push_back(name + "=" + value);
}

}  // namespace driftleaf::e2e
