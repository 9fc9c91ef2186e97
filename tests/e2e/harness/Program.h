#pragma once

#include <sys/types.h>

#include <cstddef>
#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "harness/Child.h"
#include "harness/XConnection.h"

namespace driftleaf::e2e {

// The user's login name: the program keeps its store in Data/<login name>/.
std::string LoginName();

// The private folders of one run: the working folder the program starts in, and a home, runtime,
// configuration, cache and data folder so that nothing of the runner's user is read or written.
struct ProgramFolders {
  explicit ProgramFolders(const std::filesystem::path& root);  // creates them

  std::filesystem::path work;
  std::filesystem::path home;
  std::filesystem::path runtime;
  std::filesystem::path store() const { return work / "Data" / LoginName(); }
  // More variables for the program (the time zone of a test's clock), set last.
  std::vector<std::pair<std::string, std::string>> variables;

  // The environment a program started here gets on `display`.
  std::vector<std::string> environment(const std::string& display) const;
};

// Counts the managed, viewable windows of one process. It remembers what it has seen, so that a
// poll costs one request for the client list plus one per window not yet known to be mapped,
// even with a thousand windows.
class WindowTracker {
 public:
  explicit WindowTracker(pid_t pid) : pid_(pid) {}
  std::size_t update(const XConnection& x);  // the number of viewable windows now
  std::vector<Window> viewable() const;

 private:
  pid_t pid_;
  std::map<Window, bool> known_;    // windows of the process -> seen viewable
  std::map<Window, bool> foreign_;  // windows of other processes, skipped
};

// One start of a program (the note program, or any other) in its folders on a display.
class ProgramRun {
 public:
  // `variables` (name, value) are set in the program's environment besides the folders' own.
  ProgramRun(const std::vector<std::string>& argv, const ProgramFolders& folders,
             const std::string& display, const std::filesystem::path& log,
             const std::vector<std::pair<std::string, std::string>>& variables = {});

  Child& process() { return child_; }
  pid_t pid() const { return child_.pid(); }

  // The program's managed windows, bottom of the stack first.
  std::vector<Window> windows(const XConnection& x) const;
  // Waits until exactly `count` windows of the program are managed and viewable.
  bool waitForWindows(const XConnection& x, std::size_t count, milliseconds timeout);

 private:
  Child child_;
};

}  // namespace driftleaf::e2e
