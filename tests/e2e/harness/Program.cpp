/*
 * Starts a program in private folders on a given display and tells when its windows are up.
 * ProgramFolders makes the folders and builds the environment, ProgramRun spawns the child with
 * them, and WindowTracker counts the child's windows by process id. waitForWindows() polls a fresh
 * tracker until the count fits.
 */
#include "harness/Program.h"

#include <pwd.h>
#include <unistd.h>

#include <stdexcept>

#include "harness/XWindows.h"

namespace driftleaf::e2e {

std::string LoginName() {
  const passwd* entry = ::getpwuid(::geteuid());
  if (entry == nullptr || entry->pw_name == nullptr) {
    throw std::runtime_error("no login name for this user");
  }
  return entry->pw_name;
}

ProgramFolders::ProgramFolders(const std::filesystem::path& root)
    : work(root / "work"), home(root / "home"), runtime(root / "runtime") {
  std::filesystem::create_directories(work);
  std::filesystem::create_directories(home);
  std::filesystem::create_directories(runtime);
  // Replaces the mode whatever the umask gave: a runtime folder is expected to be open to its
  // owner alone.
  std::filesystem::permissions(runtime, std::filesystem::perms::owner_all,
                               std::filesystem::perm_options::replace);
}

std::vector<std::string> ProgramFolders::environment(const std::string& display) const {
  std::vector<std::string> env = InheritedEnvironment();
  SetVariable(env, "DISPLAY", display);
  SetVariable(env, "QT_QPA_PLATFORM", "xcb");
  SetVariable(env, "HOME", home.string());
  SetVariable(env, "XDG_RUNTIME_DIR", runtime.string());
  SetVariable(env, "XDG_CONFIG_HOME", (home / ".config").string());
  SetVariable(env, "XDG_CACHE_HOME", (home / ".cache").string());
  SetVariable(env, "XDG_DATA_HOME", (home / ".local/share").string());
  // A dead bus address: otherwise Qt starts a session bus that outlives the program.
  SetVariable(env, "DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent");
  RemoveVariable(env, "SESSION_MANAGER");
  RemoveVariable(env, "WAYLAND_DISPLAY");
  // Last, so a test's own variables win over the values set above.
  for (const auto& [name, value] : variables) {
    SetVariable(env, name, value);
  }
  return env;
}

// Sorts each listed window into known or foreign by its process id, so that question is asked
// until it is answered and not again.
std::size_t WindowTracker::update(const XConnection& x) {
  std::size_t count = 0;
  std::map<Window, bool> listed;
  for (Window w : ClientStacking(x)) {
    if (foreign_.contains(w)) {
      continue;
    }
    auto known = known_.find(w);
    if (known == known_.end()) {
      const auto pid = WindowPid(x, w);
      if (!pid) {
        continue;  // not labelled yet: look again next time
      }
      if (*pid != pid_) {
        foreign_[w] = true;
        continue;
      }
      known = known_.emplace(w, false).first;
    }
    // Once seen viewable, a window keeps the flag while it stays in the client list, even if it is
    // unmapped later.
    if (!known->second) {
      known->second = Viewable(x, w);
    }
    listed.insert(*known);
    count += known->second ? 1 : 0;
  }
  known_ = std::move(listed);  // windows that left the client list are gone
  return count;
}

// Answers from the last update() without asking the server, ordered by window id and not by
// stacking.
std::vector<Window> WindowTracker::viewable() const {
  std::vector<Window> result;
  for (const auto& [w, mapped] : known_) {
    if (mapped) {
      result.push_back(w);
    }
  }
  return result;
}

ProgramRun::ProgramRun(const std::vector<std::string>& argv, const ProgramFolders& folders,
                       const std::string& display, const std::filesystem::path& log,
                       const std::vector<std::pair<std::string, std::string>>& variables) {
  ChildSpec launch;
  launch.argv = argv;
  launch.env = folders.environment(display);
  // Applied over the folders' environment, so these win where a name is in both.
  for (const auto& [name, value] : variables) {
    SetVariable(launch.env, name, value);
  }
  launch.workdir = folders.work;
  launch.output = log;
  child_ = Child::Spawn(launch);
}

std::vector<Window> ProgramRun::windows(const XConnection& x) const {
  return ClientsOf(x, child_.pid());
}

bool ProgramRun::waitForWindows(const XConnection& x, std::size_t count, milliseconds timeout) {
  WindowTracker tracker(child_.pid());
  // The second test covers managed windows not yet viewable: waiting for 2, with 2 viewable and a
  // third still unmapped, goes on waiting.
  return PollUntil([&] { return tracker.update(x) == count && windows(x).size() == count; },
                   timeout);
}

}  // namespace driftleaf::e2e
