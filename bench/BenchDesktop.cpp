/*
 * Supplies the private desktop on which whole-process runs are timed, with the note sets they load
 * and the median of their figures. startTimed fills the caller's run pointer and waits for the
 * windows; endTimed or stop then ends the process and empties the pointer. Runs on one
 * BenchDesktop share its X session and connection, so a run has to be stopped, and its windows
 * gone, before the next is started.
 */
#include "BenchDesktop.h"

#include <signal.h>

#include <algorithm>
#include <chrono>
#include <iostream>

#include "BenchLayout.h"
#include "harness/Poll.h"
#include "harness/XRequests.h"
#include "harness/XWindows.h"

namespace driftleaf::bench {

using e2e::Clock;
using e2e::milliseconds;

std::vector<e2e::StoredNote> BenchNotes(int count) {
  std::vector<e2e::StoredNote> notes;
  for (int k = 0; k < count; ++k) {
    // The place depends on k alone, so equal counts give equal desktops: note 31 lies at 7,243 and
    // is 130 by 57.
    const Place p = PlaceOf(k);
    notes.push_back({.left = p.x,
                     .top = p.y,
                     .width = p.width,
                     .height = p.height,
                     .text = "Note " + std::to_string(k) + "\nsecond line"});
  }
  return notes;
}

std::vector<e2e::StoredNote> GridNotes(int count) {
  std::vector<e2e::StoredNote> notes;
  for (int k = 0; k < count; ++k) {
    const Place p = GridPlaceOf(k);
    notes.push_back({.left = p.x, .top = p.y, .width = p.width, .height = p.height, .text = "."});
  }
  return notes;
}

// Works on a copy, as sorting reorders it. An even count yields the upper middle value: 1, 2, 3, 4
// gives 3.
double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values.empty() ? 0 : values[values.size() / 2];
}

BenchDesktop::BenchDesktop(const std::filesystem::path& folder)
    : session_(folder), x_(session_.display()) {
  // The pointer rests on the task bar, away from every note, as an idle user's would.
  e2e::MovePointer(x_, 700, 790);
}

std::optional<double> BenchDesktop::startTimed(std::unique_ptr<e2e::ProgramRun>& run,
                                               const std::vector<std::string>& argv,
                                               const e2e::ProgramFolders& folders, int count,
                                               const std::filesystem::path& log) {
  // Taken before the process is made, so that its creation counts too.
  const auto started = Clock::now();
  run = std::make_unique<e2e::ProgramRun>(argv, folders, session_.display(), log);
  e2e::WindowTracker tracker(run->pid());
  const bool mapped =
      e2e::PollUntil([&] { return tracker.update(x_) >= static_cast<std::size_t>(count); },
                     MapTimeout, milliseconds(2));
  const double seconds = std::chrono::duration<double>(Clock::now() - started).count();
  if (!mapped) {
    std::cerr << "only " << tracker.update(x_) << " of " << count << " windows mapped; see " << log
              << "\n";
    // The run stays in place here: the caller still has to stop it.
    return std::nullopt;
  }
  return seconds;
}

std::optional<double> BenchDesktop::endTimed(std::unique_ptr<e2e::ProgramRun>& run,
                                             milliseconds timeout) {
  const auto signalled = Clock::now();
  run->process().signal(SIGTERM);
  const auto status = run->process().waitExit(timeout);
  const double seconds = std::chrono::duration<double>(Clock::now() - signalled).count();
  // Called after the time is taken, so the wait for the windows to go is not counted.
  stop(run);
  if (!status)
    return std::nullopt;
  return seconds;
}

// The window manager's list keeps the windows of other programs (openbox's lists the tray's):
// only the program's own windows are waited for.
void BenchDesktop::stop(std::unique_ptr<e2e::ProgramRun>& run) {
  // Read first, as the window wait below needs it once the run is gone.
  const pid_t pid = run->pid();
  if (run->process().running())
    run->process().stop(milliseconds(30000));
  run.reset();
  e2e::PollUntil([&] { return e2e::ClientsOf(x_, pid).empty(); }, MapTimeout);
}

}  // namespace driftleaf::bench
