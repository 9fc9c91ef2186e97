// Whole-process figures of the note program on a private Xvfb with icewm: the time from start
// to all notes mapped against a raw Xlib program that maps as many windows (same server, same
// window manager, same run), the peak memory of the program and the X server's growth, the
// idle wake-ups with every note holding an alarm rule, and the processor time while 100 notes
// ring at once. Figures only: nothing here passes or fails.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "BenchLayout.h"
#include "ProcFigures.h"
#include "harness/Program.h"
#include "harness/Store.h"
#include "harness/TempFolder.h"
#include "harness/TimeZone.h"
#include "harness/XRequests.h"
#include "harness/XSession.h"
#include "harness/XWindows.h"

namespace driftleaf::bench {
namespace {

using e2e::Clock;
using e2e::milliseconds;

constexpr milliseconds MapTimeout(180000);
// Every note's alarm falls in the afternoon; the program runs in a time zone where it is
// 03:00 at the start, so the plan holds every note and none of them rings.
constexpr int QuietStart = 3 * 3600;
constexpr int RingingNotes = 100;
constexpr int RingHour = 12;
constexpr std::chrono::seconds RingLead(8);  // from the start to the ringing notes' minute

struct Options {
  std::string driftleaf;
  std::string xlib;
  std::vector<int> counts{100, 1000};
  int repeat = 3;
  int idleSeconds = 10;
  int memoryCount = 1000;
  int ringSeconds = 10;
};

std::vector<e2e::StoredNote> benchNotes(int count) {
  std::vector<e2e::StoredNote> notes;
  for (int k = 0; k < count; ++k) {
    const Place p = PlaceOf(k);
    notes.push_back({.left = p.x,
                     .top = p.y,
                     .width = p.width,
                     .height = p.height,
                     .text = "Note " + std::to_string(k) + "\nsecond line",
                     .alarm = {.kind = 1, .hour = RingHour + k % 12, .minute = k % 60}});
  }
  return notes;
}

// The folders of a run whose clock stands at `secondOfDay` `lead` from now.
e2e::ProgramFolders foldersAt(const std::filesystem::path& root, int secondOfDay,
                              std::chrono::seconds lead = std::chrono::seconds(0)) {
  e2e::ProgramFolders folders(root);
  folders.variables.emplace_back("TZ", e2e::ZoneWhereLocalTimeIs(secondOfDay, lead));
  return folders;
}

// One private desktop and the runs made on it.
class Desktop {
 public:
  explicit Desktop(const std::filesystem::path& folder) : session_(folder), x_(session_.display()) {
    // The pointer rests on the task bar, away from every note, as an idle user's would.
    e2e::MovePointer(x_, 700, 790);
  }

  const e2e::XSession& session() const { return session_; }
  const e2e::XConnection& x() const { return x_; }

  // Starts the program and returns the seconds until `count` of its windows are mapped.
  std::optional<double> startTimed(std::unique_ptr<e2e::ProgramRun>& run,
                                   const std::vector<std::string>& argv,
                                   const e2e::ProgramFolders& folders, int count,
                                   const std::filesystem::path& log) {
    const auto started = Clock::now();
    run = std::make_unique<e2e::ProgramRun>(argv, folders, session_.display(), log);
    e2e::WindowTracker tracker(run->pid());
    const bool mapped =
        e2e::PollUntil([&] { return tracker.update(x_) >= static_cast<std::size_t>(count); },
                       MapTimeout, milliseconds(2));
    const double seconds = std::chrono::duration<double>(Clock::now() - started).count();
    if (!mapped) {
      std::cerr << "only " << tracker.update(x_) << " of " << count << " windows mapped; see "
                << log << "\n";
      return std::nullopt;
    }
    return seconds;
  }

  // Stops the program and waits until the window manager has let go of its windows.
  void stop(std::unique_ptr<e2e::ProgramRun>& run) {
    run->process().stop(milliseconds(30000));
    run.reset();
    e2e::PollUntil([&] { return e2e::ClientStacking(x_).empty(); }, MapTimeout);
  }

 private:
  e2e::XSession session_;
  e2e::XConnection x_;
};

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values.empty() ? 0 : values[values.size() / 2];
}

struct StartupRow {
  int count = 0;
  double driftleaf = 0;
  double xlib = 0;
};

std::vector<StartupRow> measureStartup(const Options& options, const std::filesystem::path& root) {
  Desktop desktop(root / "startup-x");
  std::vector<StartupRow> rows;
  for (int count : options.counts) {
    const e2e::ProgramFolders folders =
        foldersAt(root / ("startup-" + std::to_string(count)), QuietStart);
    e2e::WriteStore(folders.store(), {}, benchNotes(count));
    std::vector<double> notes;
    std::vector<double> plain;
    for (int r = 0; r < options.repeat; ++r) {
      std::unique_ptr<e2e::ProgramRun> run;
      if (auto t = desktop.startTimed(run, {options.xlib, std::to_string(count)}, folders, count,
                                      root / "xlib.log")) {
        plain.push_back(*t);
      }
      desktop.stop(run);
      if (auto t = desktop.startTimed(run, {options.driftleaf}, folders, count,
                                      root / "driftleaf.log")) {
        notes.push_back(*t);
      }
      desktop.stop(run);
    }
    rows.push_back({count, median(notes), median(plain)});
  }
  return rows;
}

struct Footprint {
  double peakMegabytes = 0;
  double serverGrowthMegabytes = 0;
  double wakeupsPerSecond = 0;
  std::vector<ThreadSwitches> busiest;
};

// Peak memory, the X server's growth and the idle wake-ups of one program with `count` windows.
// A fresh X server each time, so that its growth belongs to this program alone.
Footprint measureFootprint(const Options& options, const std::filesystem::path& root,
                           const std::string& name, const std::vector<std::string>& argv) {
  Desktop desktop(root / (name + "-x"));
  const e2e::ProgramFolders folders = foldersAt(root / name, QuietStart);
  e2e::WriteStore(folders.store(), {}, benchNotes(options.memoryCount));
  const pid_t server = desktop.session().serverPid();
  const auto serverBefore = StatusKilobytes(server, "VmRSS").value_or(0);

  std::unique_ptr<e2e::ProgramRun> run;
  Footprint figures;
  if (!desktop.startTimed(run, argv, folders, options.memoryCount, root / (name + ".log"))) {
    return figures;
  }
  // Let painting and the window manager's restacking finish before counting.
  std::this_thread::sleep_for(std::chrono::seconds(2));
  const auto before = Switches(run->pid());
  std::this_thread::sleep_for(std::chrono::seconds(options.idleSeconds));
  const auto after = Switches(run->pid());
  const Wakeups idle = Between(before, after);
  figures.wakeupsPerSecond = static_cast<double>(idle.total) / options.idleSeconds;
  figures.busiest = idle.perThread;
  figures.peakMegabytes = StatusKilobytes(run->pid(), "VmHWM").value_or(0) / 1024.0;
  figures.serverGrowthMegabytes =
      (StatusKilobytes(server, "VmRSS").value_or(0) - serverBefore) / 1024.0;
  desktop.stop(run);
  return figures;
}

struct RingingFigures {
  int ringing = 0;          // notes in the topmost band once their minute has begun
  double programShare = 0;  // of one core, while they ring
  double serverShare = 0;
};

// 100 notes whose alarms all fall due in the same minute, a few seconds after the start.
RingingFigures measureRinging(const Options& options, const std::filesystem::path& root) {
  Desktop desktop(root / "ringing-x");
  const auto due = Clock::now() + RingLead;
  const e2e::ProgramFolders folders = foldersAt(root / "ringing", RingHour * 3600, RingLead);
  std::vector<e2e::StoredNote> notes = benchNotes(RingingNotes);
  for (e2e::StoredNote& note : notes) {
    note.alarm = {.kind = 1, .hour = RingHour, .minute = 0};
  }
  e2e::WriteStore(folders.store(), {}, notes);
  std::unique_ptr<e2e::ProgramRun> run;
  RingingFigures figures;
  if (!desktop.startTimed(run, {options.driftleaf}, folders, RingingNotes, root / "ringing.log")) {
    return figures;
  }
  std::this_thread::sleep_until(due + std::chrono::seconds(2));
  for (Window w : run->windows(desktop.x())) {
    const auto states = e2e::WmStates(desktop.x(), w);
    figures.ringing += std::ranges::count(states, "_NET_WM_STATE_ABOVE") > 0 ? 1 : 0;
  }
  const pid_t server = desktop.session().serverPid();
  const auto programBefore = CpuSeconds(run->pid());
  const auto serverBefore = CpuSeconds(server);
  const auto started = Clock::now();
  std::this_thread::sleep_for(std::chrono::seconds(options.ringSeconds));
  const auto programAfter = CpuSeconds(run->pid());
  const auto serverAfter = CpuSeconds(server);
  const double wall = std::chrono::duration<double>(Clock::now() - started).count();
  if (programBefore && programAfter && serverBefore && serverAfter) {
    figures.programShare = (*programAfter - *programBefore) / wall;
    figures.serverShare = (*serverAfter - *serverBefore) / wall;
  }
  desktop.stop(run);
  return figures;
}

std::optional<Options> parse(int argc, char** argv) {
  Options options;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string flag = argv[i];
    const std::string value = argv[i + 1];
    if (flag == "--driftleaf") {
      options.driftleaf = value;
    } else if (flag == "--xlib") {
      options.xlib = value;
    } else if (flag == "--repeat") {
      options.repeat = std::max(1, std::atoi(value.c_str()));
    } else if (flag == "--idle-seconds") {
      options.idleSeconds = std::max(1, std::atoi(value.c_str()));
    } else {
      return std::nullopt;
    }
  }
  if (options.driftleaf.empty() || options.xlib.empty() || argc % 2 == 0) {
    return std::nullopt;
  }
  return options;
}

void report(const Options& options, const std::vector<StartupRow>& startup, const Footprint& notes,
            const Footprint& plain, const RingingFigures& ringing) {
  std::printf("Process figures on Xvfb 1280x800x24 with icewm (start-up: median of %d runs)\n\n",
              options.repeat);
  std::printf("%-38s %10s %10s %7s   %s\n", "", "driftleaf", "raw Xlib", "ratio", "target");
  for (const StartupRow& row : startup) {
    const std::string what = "start-up to mapped, " + std::to_string(row.count) + " notes";
    std::printf("%-38s %9.3fs %9.3fs %6.2fx   <= 1.5x\n", what.c_str(), row.driftleaf, row.xlib,
                row.xlib > 0 ? row.driftleaf / row.xlib : 0.0);
  }
  const std::string count = std::to_string(options.memoryCount) + " notes";
  std::printf("%-38s %8.1fMB %8.1fMB %7s   <= 130 MB\n", ("peak memory (VmHWM), " + count).c_str(),
              notes.peakMegabytes, plain.peakMegabytes, "");
  std::printf("%-38s %8.1fMB %8.1fMB\n", ("X server growth, " + count).c_str(),
              notes.serverGrowthMegabytes, plain.serverGrowthMegabytes);
  const std::string idle =
      "idle wake-ups, " + count + ", " + std::to_string(options.idleSeconds) + " s";
  std::printf("%-38s %8.2f/s %8.2f/s %7s   <= 1.5/s\n", idle.c_str(), notes.wakeupsPerSecond,
              plain.wakeupsPerSecond, "");
  for (std::size_t i = 0; i < notes.busiest.size() && i < 3; ++i) {
    const ThreadSwitches& t = notes.busiest[i];
    if (t.voluntary + t.involuntary > 0) {
      std::printf("    driftleaf thread %-16s %6lld switches (%lld voluntary)\n", t.name.c_str(),
                  static_cast<long long>(t.voluntary + t.involuntary),
                  static_cast<long long>(t.voluntary));
    }
  }
  const std::string ring = std::to_string(RingingNotes) + " notes ringing (" +
                           std::to_string(ringing.ringing) + " raised), " +
                           std::to_string(options.ringSeconds) + " s";
  std::printf("%-38s %8.1f%%  %7s %7s   <= 10%% of a core\n", ring.c_str(),
              ringing.programShare * 100, "", "");
  std::printf("%-38s %8.1f%%\n", "    the X server meanwhile", ringing.serverShare * 100);
}

}  // namespace
}  // namespace driftleaf::bench

int main(int argc, char** argv) {
  using namespace driftleaf::bench;
  const auto options = parse(argc, argv);
  if (!options) {
    std::fprintf(stderr,
                 "usage: %s --driftleaf <program> --xlib <xlib_windows> [--repeat N] "
                 "[--idle-seconds S]\n",
                 argv[0]);
    return 2;
  }
  try {
    const driftleaf::e2e::TempFolder root("driftleaf-bench");
    const auto startup = measureStartup(*options, root.path());
    const auto notes = measureFootprint(*options, root.path(), "driftleaf", {options->driftleaf});
    const auto plain = measureFootprint(*options, root.path(), "xlib",
                                        {options->xlib, std::to_string(options->memoryCount)});
    const auto ringing = measureRinging(*options, root.path());
    report(*options, startup, notes, plain, ringing);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
  return 0;
}
