/*
 * Measures how fast a folded note opens under the pointer and folds again, and the processor time
 * this costs the program, the X server and the window manager. For each count one program run is
 * started, its hovered note is found by geometry, and the pointer is moved on and off repeatedly
 * while window height and state are polled. Every cycle waits for both program and window manager
 * to catch up before the next phase, so that one phase's work is not timed in another.
 */
#include "HoverFigures.h"

#include <algorithm>
#include <chrono>
#include <iostream>
#include <memory>
#include <optional>
#include <thread>

#include "BenchDesktop.h"
#include "BenchLayout.h"
#include "ProcFigures.h"
#include "harness/Poll.h"
#include "harness/XRequests.h"
#include "harness/XWindows.h"

namespace driftleaf::bench {
namespace {

using e2e::Clock;
using e2e::milliseconds;

// The hovered note lies alone, right of every other note; the others overlap on the left.
constexpr e2e::Rect Hovered{1000, 300, 120, 23};
constexpr int HoveredLines = 10;

std::vector<e2e::StoredNote> HoverNotes(int count) {
  std::vector<e2e::StoredNote> notes;
  // Stops one short, leaving the last of the count for the hovered note.
  for (int k = 0; k + 1 < count; ++k) {
    const Place p = PlaceOf(k);
    // Squeezes x from 0..1139 to 0..799; with a width of at most 160 the right edge stays within
    // 959, clear of the hovered note at 1000.
    notes.push_back({.left = p.x * 800 / 1140,
                     .top = p.y,
                     .width = p.width,
                     .height = p.height,
                     .text = "Note " + std::to_string(k) + "\nsecond line"});
  }
  std::string text;
  for (int line = 0; line < HoveredLines; ++line)
    text += "Line " + std::to_string(line) + " of the hovered note\n";
  notes.push_back({.left = Hovered.x,
                   .top = Hovered.y,
                   .width = Hovered.width,
                   .height = Hovered.height,
                   .text = text});
  return notes;
}

bool HasState(const e2e::XConnection& x, Window w, const std::string& state) {
  const auto states = e2e::WmStates(x, w);
  return std::find(states.begin(), states.end(), state) != states.end();
}

// Milliseconds until `done` holds, asked as fast as the X server answers.
template <typename Done>
std::optional<double> MillisecondsUntil(Clock::time_point from, Done done) {
  // No pause between polls, as a pause would add to times of a few milliseconds.
  if (!e2e::PollUntil(done, milliseconds(30000), milliseconds(0)))
    return std::nullopt;
  return std::chrono::duration<double, std::milli>(Clock::now() - from).count();
}

// A running total since the process started, so only differences between two readings are of use.
double CpuMs(pid_t pid) {
  return CpuSeconds(pid).value_or(0) * 1000;
}

}  // namespace

std::vector<HoverRow> MeasureHover(const std::string& driftleaf, const std::vector<int>& counts,
                                   int repeat, const std::filesystem::path& root) {
  BenchDesktop desktop(root / "hover-x");
  const e2e::XConnection& x = desktop.x();
  std::vector<HoverRow> rows;
  for (int count : counts) {
    const e2e::ProgramFolders folders(root / ("hover-" + std::to_string(count)));
    e2e::WriteStore(folders.store(), {}, HoverNotes(count));
    std::unique_ptr<e2e::ProgramRun> run;
    if (!desktop.startTimed(run, {driftleaf}, folders, count, root / "hover.log")) {
      desktop.stop(run);
      continue;
    }
    // The hovered note is the one window at its place.
    Window note = None;
    // The scattered notes are at least 40 high, so none matches the hovered note's 23. Without a
    // match note stays None and the cycle loop does not run.
    for (Window w : run->windows(x)) {
      if (e2e::RootGeometry(x, w) == std::optional<e2e::Rect>(Hovered))
        note = w;
    }
    // Let the first painting and the window manager's work after the start finish.
    std::this_thread::sleep_for(std::chrono::seconds(2));
    e2e::SyncWithWindowManager(x, milliseconds(30000));
    e2e::Ping(x, note, milliseconds(30000));
    std::vector<double> unfold, fold, settled;
    const pid_t pids[3] = {run->pid(), desktop.session().serverPid(),
                           desktop.session().windowManagerPid()};
    // Read after the settling above, so that start-up work is not charged to the cycles.
    const double cpuBefore[3] = {CpuMs(pids[0]), CpuMs(pids[1]), CpuMs(pids[2])};
    for (int r = 0; r < repeat && note != None; ++r) {
      const auto onNote = Clock::now();
      e2e::MovePointer(x, Hovered.x + 20, Hovered.y + 10);
      // Both conditions are needed: the window may have grown before the window manager has marked
      // it as above.
      const auto opened = MillisecondsUntil(onNote, [&] {
        const auto g = e2e::RootGeometry(x, note);
        return g && g->height > Hovered.height && HasState(x, note, "_NET_WM_STATE_ABOVE");
      });
      // Lets the opening finish completely before the clock for folding starts.
      e2e::Ping(x, note, milliseconds(30000));
      e2e::SyncWithWindowManager(x, milliseconds(30000));
      const auto offNote = Clock::now();
      // Right of the hovered note's edge at 1120, and of all the others.
      e2e::MovePointer(x, 1200, 700);
      const auto folded = MillisecondsUntil(offNote, [&] {
        const auto g = e2e::RootGeometry(x, note);
        return g && g->height == Hovered.height && !HasState(x, note, "_NET_WM_STATE_ABOVE");
      });
      e2e::Ping(x, note, milliseconds(30000));
      e2e::SyncWithWindowManager(x, milliseconds(30000));
      // Counted from the same moment as the folding, so it contains the fold time as well as the
      // wait for idleness.
      const double idle = std::chrono::duration<double, std::milli>(Clock::now() - offNote).count();
      if (!opened || !folded) {
        std::cerr << "the note did not " << (opened ? "fold" : "open") << " at " << count
                  << " notes\n";
        // An incomplete cycle adds to none of the three medians; the cycles before it still make a
        // row.
        break;
      }
      unfold.push_back(*opened);
      fold.push_back(*folded);
      settled.push_back(idle);
    }
    // The kernel counts processor time in ticks: the whole run's, shared out per cycle.
    const double cycles = std::max<double>(1, static_cast<double>(unfold.size()));
    // The processor times are read before the stop, while the program's process still exists and
    // its shutdown has not been added.
    rows.push_back({count, Median(unfold), Median(fold), Median(settled),
                    (CpuMs(pids[0]) - cpuBefore[0]) / cycles,
                    (CpuMs(pids[1]) - cpuBefore[1]) / cycles,
                    (CpuMs(pids[2]) - cpuBefore[2]) / cycles});
    desktop.stop(run);
  }
  return rows;
}

}  // namespace driftleaf::bench
