#pragma once
// What the whole-process figures share: a private desktop (Xvfb with icewm), the program's store
// for a count of notes, and the median of a set of runs.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "harness/Program.h"
#include "harness/Store.h"
#include "harness/XConnection.h"
#include "harness/XSession.h"

namespace driftleaf::bench {

inline constexpr e2e::milliseconds MapTimeout(180000);

// `count` notes of two short lines, scattered over the screen as the raw Xlib program's windows.
std::vector<e2e::StoredNote> BenchNotes(int count);

// `count` notes of one short line on the grid of GridPlaceOf.
std::vector<e2e::StoredNote> GridNotes(int count);

double Median(std::vector<double> values);

// One private desktop and the runs made on it.
class BenchDesktop {
 public:
  explicit BenchDesktop(const std::filesystem::path& folder);

  const e2e::XSession& session() const { return session_; }
  const e2e::XConnection& x() const { return x_; }

  // Starts the program and returns the seconds until `count` of its windows are mapped.
  std::optional<double> startTimed(std::unique_ptr<e2e::ProgramRun>& run,
                                   const std::vector<std::string>& argv,
                                   const e2e::ProgramFolders& folders, int count,
                                   const std::filesystem::path& log);

  // Ends the session of a running program (SIGTERM) and returns the seconds until it has
  // exited; none when it was still running after `timeout`, and it is then killed.
  std::optional<double> endTimed(std::unique_ptr<e2e::ProgramRun>& run, e2e::milliseconds timeout);

  // Stops the program and waits until the window manager has let go of its windows.
  void stop(std::unique_ptr<e2e::ProgramRun>& run);

 private:
  e2e::XSession session_;
  e2e::XConnection x_;
};

}  // namespace driftleaf::bench
