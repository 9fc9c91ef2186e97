// Whole-process figures of the note program on a private Xvfb with icewm (or openbox, as
// DRIFTLEAF_E2E_WM chooses): the time from start to all notes mapped against a raw Xlib program
// that maps as many windows (same server, same window manager, same run), the peak memory of the
// program and the X server's growth, the idle wake-ups with every note holding an alarm rule, the
// processor time while 100 notes ring at once, the start until every note is painted, and
// deleting and undoing 1,000 selected notes.
// Figures only: nothing here passes or fails.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "BenchDesktop.h"
#include "EndFigures.h"
#include "HoverFigures.h"
#include "PaintFigures.h"
#include "ProcFigures.h"
#include "UndoFigures.h"
#include "harness/TempFolder.h"
#include "harness/TimeZone.h"
#include "harness/XSession.h"
#include "harness/XWindows.h"

namespace driftleaf::bench {
namespace {

using e2e::Clock;

// Every note's alarm falls in the afternoon; the program runs in a time zone where it is
// 03:00 at the start, so the plan holds every note and none of them rings.
constexpr int QuietStart = 3 * 3600;
constexpr int RingingNotes = 100;
constexpr int RingHour = 12;
constexpr std::chrono::seconds RingLead(8);  // from the start to the ringing notes' minute

struct Options {
  std::string driftleaf;
  std::string xlib;
  std::string qt;                            // the minimal Qt program; empty: not measured
  std::vector<int> counts{100, 1000, 5000};  // start-up
  std::vector<int> endCounts{100, 1000};     // session end
  std::vector<int> hoverCounts{10, 1000};    // hover
  std::vector<int> paintCounts{100, 1000};   // first paint (1,000 at most: side by side)
  int hoverRepeat = 10;
  int hugeMegabytes = 50;  // the one huge note; 0: not measured
  int undoCount = 1000;    // selected notes deleted and brought back
  std::string only;        // the sections to measure; empty: all
  int repeat = 3;
  int idleSeconds = 10;
  int memoryCount = 1000;
  int ringSeconds = 10;
};

// The bench notes, each with an alarm rule of its own.
std::vector<e2e::StoredNote> alarmedNotes(int count) {
  // The hours run from 12 to 23: note 75 gets hour 12 + 3 and minute 15, so 15:15. The times
  // repeat after 60 notes, so notes 0 and 60 share 12:00.
  std::vector<e2e::StoredNote> notes = BenchNotes(count);
  for (int k = 0; k < count; ++k)
    notes[static_cast<std::size_t>(k)].alarm = {
        .kind = 1, .hour = RingHour + k % 12, .minute = k % 60};
  return notes;
}

// The folders of a run whose clock stands at `secondOfDay` `lead` from now.
e2e::ProgramFolders foldersAt(const std::filesystem::path& root, int secondOfDay,
                              std::chrono::seconds lead = std::chrono::seconds(0)) {
  e2e::ProgramFolders folders(root);
  // The zone reaches the program through its environment, so its local time is shifted while the
  // machine's clock stays untouched.
  folders.variables.emplace_back("TZ", e2e::ZoneWhereLocalTimeIs(secondOfDay, lead));
  return folders;
}

struct StartupRow {
  int count = 0;
  double driftleaf = 0;
  double xlib = 0;
  double described = 0;  // the raw Xlib program with the notes' properties
  double qt = 0;         // 0: not measured
};

// Each start on a desktop of its own: an X server and a window manager that have just let go of
// thousands of another program's windows are slower for a while, and the program started next
// would be measured against that.
std::optional<double> startOnFreshDesktop(const std::filesystem::path& folder,
                                          const std::vector<std::string>& argv,
                                          const e2e::ProgramFolders& folders, int count,
                                          const std::filesystem::path& log) {
  BenchDesktop desktop(folder);
  std::unique_ptr<e2e::ProgramRun> run;
  const std::optional<double> seconds = desktop.startTimed(run, argv, folders, count, log);
  desktop.stop(run);
  return seconds;
}

std::vector<StartupRow> measureStartup(const Options& options, const std::filesystem::path& root) {
  std::vector<StartupRow> rows;
  int desktops = 0;
  const auto desktopFolder = [&] { return root / ("startup-x-" + std::to_string(++desktops)); };
  for (int count : options.counts) {
    const e2e::ProgramFolders folders =
        foldersAt(root / ("startup-" + std::to_string(count)), QuietStart);
    e2e::WriteStore(folders.store(), {}, alarmedNotes(count));
    std::vector<double> notes;
    std::vector<double> plain;
    std::vector<double> described;
    std::vector<double> qt;
    for (int r = 0; r < options.repeat; ++r) {
      if (auto t = startOnFreshDesktop(desktopFolder(), {options.xlib, std::to_string(count)},
                                       folders, count, root / "xlib.log"))
        plain.push_back(*t);
      if (auto t = startOnFreshDesktop(desktopFolder(),
                                       {options.xlib, std::to_string(count), "described"}, folders,
                                       count, root / "xlib-described.log"))
        described.push_back(*t);
      if (auto t = startOnFreshDesktop(desktopFolder(), {options.driftleaf}, folders, count,
                                       root / "driftleaf.log"))
        notes.push_back(*t);
      if (options.qt.empty())
        continue;
      if (auto t = startOnFreshDesktop(desktopFolder(), {options.qt, std::to_string(count)},
                                       folders, count, root / "qt.log"))
        qt.push_back(*t);
    }
    rows.push_back({count, Median(notes), Median(plain), Median(described), Median(qt)});
  }
  return rows;
}

// Every figure stays 0 and the thread list empty when the program doesn't get all its windows
// mapped.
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
  // The name keeps the server folder, the program's folders and the log of the two measured
  // programs apart under the same root.
  BenchDesktop desktop(root / (name + "-x"));
  const e2e::ProgramFolders folders = foldersAt(root / name, QuietStart);
  e2e::WriteStore(folders.store(), {}, alarmedNotes(options.memoryCount));
  const pid_t server = desktop.session().serverPid();
  // Read before the program starts, since the growth is the server's later resident size minus
  // this one.
  const auto serverBefore = StatusKilobytes(server, "VmRSS").value_or(0);

  // Declared after the desktop, so on an early return the run is destroyed first, while the server
  // it was started on still exists.
  std::unique_ptr<e2e::ProgramRun> run;
  Footprint figures;
  if (!desktop.startTimed(run, argv, folders, options.memoryCount, root / (name + ".log"))) {
    return figures;
  }
  // Let painting and the window manager's restacking finish before counting.
  std::this_thread::sleep_for(std::chrono::seconds(2));
  // Both readings must come from the same living process. What happened during start-up and the
  // two seconds of settling is in both of them and cancels out in Between.
  const auto before = Switches(run->pid());
  std::this_thread::sleep_for(std::chrono::seconds(options.idleSeconds));
  const auto after = Switches(run->pid());
  const Wakeups idle = Between(before, after);
  // Preemptions count as well as sleeps: 12 voluntary and 3 involuntary switches over 10 s give
  // 1.5 per second.
  figures.wakeupsPerSecond = static_cast<double>(idle.total) / options.idleSeconds;
  figures.busiest = idle.perThread;
  // VmHWM is a high-water mark, so reading it this late still catches a peak during start-up. It
  // has to be read before the stop, because the /proc entry goes away with the process.
  figures.peakMegabytes = StatusKilobytes(run->pid(), "VmHWM").value_or(0) / 1024.0;
  // Taken while the windows still exist, so that what the server holds for them is counted.
  figures.serverGrowthMegabytes =
      (StatusKilobytes(server, "VmRSS").value_or(0) - serverBefore) / 1024.0;
  desktop.stop(run);
  return figures;
}

// The shares are fractions of one core, so 0.05 is 5 %, and a program busy on several threads can
// exceed 1. All stay 0 if the start fails.
struct RingingFigures {
  int ringing = 0;          // notes in the topmost band once their minute has begun
  double programShare = 0;  // of one core, while they ring
  double serverShare = 0;
};

// 100 notes whose alarms all fall due in the same minute, a few seconds after the start.
RingingFigures measureRinging(const Options& options, const std::filesystem::path& root) {
  BenchDesktop desktop(root / "ringing-x");
  // Taken after the X server is up, so that its start uses none of the lead, and right before the
  // zone is computed, so that both count the eight seconds from nearly the same moment. Writing
  // the store and mapping the windows have to fit into that lead.
  const auto due = Clock::now() + RingLead;
  const e2e::ProgramFolders folders = foldersAt(root / "ringing", RingHour * 3600, RingLead);
  std::vector<e2e::StoredNote> notes = BenchNotes(RingingNotes);
  for (e2e::StoredNote& note : notes) {
    // The same 12:00 that the zone reaches after the lead, so all the notes fall due together.
    note.alarm = {.kind = 1, .hour = RingHour, .minute = 0};
  }
  e2e::WriteStore(folders.store(), {}, notes);
  std::unique_ptr<e2e::ProgramRun> run;
  RingingFigures figures;
  if (!desktop.startTimed(run, {options.driftleaf}, folders, RingingNotes, root / "ringing.log")) {
    return figures;
  }
  // Waits for a fixed moment, not a fixed span: after a start that took 5 s, about 5 s remain
  // until two seconds past the due time. If that moment has passed already, the wait ends at once.
  std::this_thread::sleep_until(due + std::chrono::seconds(2));
  for (Window w : run->windows(desktop.x())) {
    const auto states = e2e::WmStates(desktop.x(), w);
    // Adds at most one per window, so the sum is the number of raised notes and can be compared
    // with RingingNotes in the report.
    figures.ringing += std::ranges::count(states, "_NET_WM_STATE_ABOVE") > 0 ? 1 : 0;
  }
  const pid_t server = desktop.session().serverPid();
  // The processor times are totals since each process began, so only the difference to a second
  // reading tells what the ringing costs.
  const auto programBefore = CpuSeconds(run->pid());
  const auto serverBefore = CpuSeconds(server);
  const auto started = Clock::now();
  std::this_thread::sleep_for(std::chrono::seconds(options.ringSeconds));
  const auto programAfter = CpuSeconds(run->pid());
  const auto serverAfter = CpuSeconds(server);
  // Divides by the time that really passed, because a sleep may last longer than asked.
  const double wall = std::chrono::duration<double>(Clock::now() - started).count();
  // One missing reading, for instance from a program that has exited, leaves both shares at 0.
  // With all four present, 0.5 s of processor time over 10 s gives 0.05.
  if (programBefore && programAfter && serverBefore && serverAfter) {
    figures.programShare = (*programAfter - *programBefore) / wall;
    figures.serverShare = (*serverAfter - *serverBefore) / wall;
  }
  desktop.stop(run);
  return figures;
}

// A comma-separated list of counts: "100,1000,5000".
std::vector<int> parseCounts(const std::string& value) {
  // Pieces that aren't positive numbers are dropped, so "100,,x,5" gives 100 and 5. Text without a
  // usable count gives an empty list, and the loop over it then measures nothing.
  std::vector<int> counts;
  std::size_t start = 0;
  while (start < value.size()) {
    // For the last piece find returns npos, which the minimum turns into the end of the text.
    const std::size_t comma = std::min(value.find(',', start), value.size());
    if (const int n = std::atoi(value.substr(start, comma - start).c_str()); n > 0)
      counts.push_back(n);
    // After the last piece this lies beyond the end, which ends the loop.
    start = comma + 1;
  }
  return counts;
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
    } else if (flag == "--qt") {
      options.qt = value;
    } else if (flag == "--repeat") {
      options.repeat = std::max(1, std::atoi(value.c_str()));
    } else if (flag == "--idle-seconds") {
      options.idleSeconds = std::max(1, std::atoi(value.c_str()));
    } else if (flag == "--counts") {
      options.counts = parseCounts(value);
    } else if (flag == "--end-counts") {
      options.endCounts = parseCounts(value);
    } else if (flag == "--hover-counts") {
      options.hoverCounts = parseCounts(value);
    } else if (flag == "--hover-repeat") {
      options.hoverRepeat = std::max(1, std::atoi(value.c_str()));
    } else if (flag == "--huge-mb") {
      options.hugeMegabytes = std::max(0, std::atoi(value.c_str()));
    } else if (flag == "--paint-counts") {
      options.paintCounts = parseCounts(value);
    } else if (flag == "--undo-count") {
      options.undoCount = std::max(1, std::atoi(value.c_str()));
    } else if (flag == "--only") {
      options.only = value;
    } else {
      return std::nullopt;
    }
  }
  if (options.driftleaf.empty() || options.xlib.empty() || argc % 2 == 0) {
    return std::nullopt;
  }
  return options;
}

// The commas around both texts make only whole names match: "end" is found in "end,hover", but
// "hov" is not. Spaces in the list are not skipped, and a name that fits no section simply selects
// nothing.
bool wanted(const Options& options, const std::string& section) {
  return options.only.empty() ||
         ("," + options.only + ",").find("," + section + ",") != std::string::npos;
}

// The other yardsticks' times on lines of their own, against the raw Xlib program's: the raw
// program giving its windows the notes' properties (the note program's time against it as well),
// and the minimal Qt program.
void reportYardsticks(double driftleaf, double xlib, double described, double qt) {
  const auto ratio = [](double a, double b) { return b > 0 ? a / b : 0.0; };
  if (described > 0)
    std::printf("%-38s %9.3fs %10s %6.2fx   (driftleaf %.2fx of it)\n",
                "  raw Xlib with the notes' properties", described, "", ratio(described, xlib),
                ratio(driftleaf, described));
  if (qt > 0)
    std::printf("%-38s %9.3fs %10s %6.2fx\n", "  a minimal Qt program", qt, "", ratio(qt, xlib));
}

void reportStartup(const std::vector<StartupRow>& startup) {
  std::printf("%-38s %10s %10s %7s   %s\n", "", "driftleaf", "raw Xlib", "ratio", "target");
  for (const StartupRow& row : startup) {
    const std::string what = "start-up to mapped, " + std::to_string(row.count) + " notes";
    std::printf("%-38s %9.3fs %9.3fs %6.2fx   <= 1.5x\n", what.c_str(), row.driftleaf, row.xlib,
                row.xlib > 0 ? row.driftleaf / row.xlib : 0.0);
    reportYardsticks(row.driftleaf, row.xlib, row.described, row.qt);
  }
  // Linear growth: each larger count against the 1000-note time, with a tenth to spare.
  const auto thousand = std::find_if(startup.begin(), startup.end(),
                                     [](const StartupRow& row) { return row.count == 1000; });
  for (const StartupRow& row : startup) {
    if (thousand != startup.end() && row.count > 1000 && thousand->driftleaf > 0) {
      std::printf("%-38s %9.2fx %21s   <= %.1fx\n",
                  ("start-up " + std::to_string(row.count) + " / 1000 notes").c_str(),
                  row.driftleaf / thousand->driftleaf, "", row.count / 1000.0 * 1.1);
    }
  }
  std::fflush(stdout);
}

// The printed limits are plain text beside the figures and aren't compared with them.
void reportFootprint(const Options& options, const Footprint& notes, const Footprint& plain) {
  const std::string count = std::to_string(options.memoryCount) + " notes";
  std::printf("%-38s %8.1fMB %8.1fMB %7s   <= 130 MB\n", ("peak memory (VmHWM), " + count).c_str(),
              notes.peakMegabytes, plain.peakMegabytes, "");
  std::printf("%-38s %8.1fMB %8.1fMB\n", ("X server growth, " + count).c_str(),
              notes.serverGrowthMegabytes, plain.serverGrowthMegabytes);
  const std::string idle =
      "idle wake-ups, " + count + ", " + std::to_string(options.idleSeconds) + " s";
  std::printf("%-38s %8.2f/s %8.2f/s %7s   <= 1.5/s\n", idle.c_str(), notes.wakeupsPerSecond,
              plain.wakeupsPerSecond, "");
  // Between has sorted the threads by their switches, so the first three are the busiest. Those
  // that made none during the idle span are skipped.
  for (std::size_t i = 0; i < notes.busiest.size() && i < 3; ++i) {
    const ThreadSwitches& t = notes.busiest[i];
    if (t.voluntary + t.involuntary > 0) {
      std::printf("    driftleaf thread %-16s %6lld switches (%lld voluntary)\n", t.name.c_str(),
                  static_cast<long long>(t.voluntary + t.involuntary),
                  static_cast<long long>(t.voluntary));
    }
  }
  std::fflush(stdout);
}

// Shows how many notes were really raised beside the processor share, since a low share means
// little if few of them rang.
void reportRinging(const Options& options, const RingingFigures& ringing) {
  const std::string ring = std::to_string(RingingNotes) + " notes ringing (" +
                           std::to_string(ringing.ringing) + " raised), " +
                           std::to_string(options.ringSeconds) + " s";
  std::printf("%-38s %8.1f%%  %7s %7s   <= 10%% of a core\n", ring.c_str(),
              ringing.programShare * 100, "", "");
  std::printf("%-38s %8.1f%%\n", "    the X server meanwhile", ringing.serverShare * 100);
  std::fflush(stdout);
}

// The limit is meant for 1000 notes, but stands beside the row of every count.
void reportSessionEnd(const std::vector<SessionEndRow>& rows) {
  for (const SessionEndRow& row : rows) {
    const std::string what = "SIGTERM to exit, " + std::to_string(row.count) + " notes";
    std::printf("%-38s %9.3fs %21s   <= 0.1 s at 1000\n", what.c_str(), row.seconds, "");
  }
  std::fflush(stdout);
}

// The processor line has three columns of its own, named at its end, which don't follow the
// driftleaf and raw Xlib columns of the start-up table.
void reportHover(const std::vector<HoverRow>& rows) {
  for (const HoverRow& row : rows) {
    const std::string notes = std::to_string(row.count) + " notes";
    std::printf("%-38s %8.1fms %21s   <= 16 ms\n", ("hover unfold, " + notes).c_str(), row.unfoldMs,
                "");
    std::printf("%-38s %8.1fms %21s   <= 16 ms\n", ("hover fold-back, " + notes).c_str(),
                row.foldMs, "");
    std::printf("%-38s %8.1fms\n", ("hover fold-back until idle, " + notes).c_str(), row.settledMs);
    std::printf("%-38s %8.1fms %8.1fms %8.1fms (program, X server, window manager)\n",
                ("CPU per hover cycle, " + notes).c_str(), row.programCpuMs, row.serverCpuMs,
                row.windowManagerCpuMs);
  }
  std::fflush(stdout);
}

void reportPaint(const std::vector<PaintRow>& rows) {
  for (const PaintRow& row : rows) {
    const std::string what = "start-up to last painted, " + std::to_string(row.count) + " notes";
    std::printf("%-38s %9.3fs %9.3fs %6.2fx   <= 1.5x\n", what.c_str(), row.driftleaf, row.xlib,
                row.xlib > 0 ? row.driftleaf / row.xlib : 0.0);
    reportYardsticks(row.driftleaf, row.xlib, row.described, row.qt);
  }
  std::fflush(stdout);
}

void reportUndo(const UndoFigures& undo) {
  const std::string notes = std::to_string(undo.count) + " selected notes";
  const auto row = [](const std::string& what, const UndoPhase& phase, const UndoPhase& raw,
                      const char* target) {
    std::printf("%-38s %8.1fms %8.1fms %6.2fx   %s\n", what.c_str(), phase.cpuMs, raw.cpuMs,
                raw.cpuMs > 0 ? phase.cpuMs / raw.cpuMs : 0.0, target);
    std::printf("%-38s %8.1fms %8.1fms\n", "  until the window manager lists them", phase.wallMs,
                raw.wallMs);
    std::printf("%-38s %8.1fms %8.1fms %6.2fx   <= 16 ms (one frame)\n",
                "  until the program answers again", phase.responseMs, raw.responseMs,
                raw.responseMs > 0 ? phase.responseMs / raw.responseMs : 0.0);
  };
  row("delete, " + notes, undo.deleted, undo.rawWithdrawn,
      "<= 16 ms of the program (CPU, until gone)");
  row("tray's Undo:Delete, " + notes, undo.back, undo.rawBack,
      "<= 16 ms of the program (CPU, until all back)");
  std::fflush(stdout);
}

// The memory lines subtract the peak measured with one short note, so they show what the huge note
// adds, not what the program needs anyway. The limit grows with the note: 50 MB of text allows 150
// MB.
void reportHugeNote(const HugeNoteFigures& huge) {
  const std::string note =
      "one note of " + std::to_string(static_cast<int>(huge.megabytes)) + " MB";
  std::printf("%-38s %9.3fs %21s   <= 2 s\n", ("start-up to mapped, " + note).c_str(),
              huge.startSeconds, "");
  std::printf("%-38s %8.1fMB %21s   <= %.0f MB\n", ("memory above one short note, " + note).c_str(),
              huge.peakMegabytes - huge.emptyPeakMegabytes, "", 3 * huge.megabytes);
  std::printf("%-38s %9.3fs %21s   <= 1 s\n", ("SIGTERM to exit, " + note).c_str(),
              huge.exitSeconds, "");
  std::printf("%-38s %9.3fs\n", ("double-click to edit mode, " + note).c_str(),
              huge.enterEditSeconds);
  std::printf("%-38s %8.1fMB\n", "memory above one short note, edited",
              huge.editingPeakMegabytes - huge.emptyPeakMegabytes);
  std::printf("%-38s %9.3fs\n", ("Escape to rest, " + note).c_str(), huge.leaveEditSeconds);
  std::printf("%-38s %8.1fMB\n", "memory above one short note, at rest again",
              huge.afterEditMegabytes - huge.emptyPeakMegabytes);
  std::fflush(stdout);
}

}  // namespace
}  // namespace driftleaf::bench

int main(int argc, char** argv) {
  using namespace driftleaf::bench;
  const auto options = parse(argc, argv);
  if (!options) {
    std::fprintf(
        stderr,
        "usage: %s --driftleaf <program> --xlib <xlib_windows> [--qt <qt_windows>] [--repeat N] "
        "[--idle-seconds S] [--counts 100,1000,5000] [--end-counts 100,1000] "
        "[--hover-counts 10,1000] [--hover-repeat 10] [--huge-mb 50] [--undo-count 1000] "
        "[--paint-counts 100,1000] "
        "[--only startup,paint,footprint,ringing,end,hover,undo,huge]\n",
        argv[0]);
    return 2;
  }
  try {
    const driftleaf::e2e::TempFolder root("driftleaf-bench");
    const bool openbox =
        driftleaf::e2e::WindowManagerUnderTest() == driftleaf::e2e::WindowManager::Openbox;
    std::printf("Process figures on Xvfb 1280x800x24 with %s (medians of %d runs)\n\n",
                openbox ? "openbox" : "icewm", options->repeat);
    if (wanted(*options, "startup"))
      reportStartup(measureStartup(*options, root.path()));
    if (wanted(*options, "footprint")) {
      const auto notes = measureFootprint(*options, root.path(), "driftleaf", {options->driftleaf});
      const auto plain = measureFootprint(*options, root.path(), "xlib",
                                          {options->xlib, std::to_string(options->memoryCount)});
      reportFootprint(*options, notes, plain);
    }
    if (wanted(*options, "ringing"))
      reportRinging(*options, measureRinging(*options, root.path()));
    if (wanted(*options, "end"))
      reportSessionEnd(
          MeasureSessionEnd(options->driftleaf, options->endCounts, options->repeat, root.path()));
    if (wanted(*options, "hover"))
      reportHover(MeasureHover(options->driftleaf, options->hoverCounts, options->hoverRepeat,
                               root.path()));
    if (wanted(*options, "paint"))
      reportPaint(MeasureFirstPaint(options->driftleaf, options->xlib, options->qt,
                                    options->paintCounts, options->repeat, root.path()));
    if (wanted(*options, "undo"))
      reportUndo(MeasureDeleteAndUndo(options->driftleaf, options->xlib, options->undoCount,
                                      options->repeat, root.path()));
    if (wanted(*options, "huge") && options->hugeMegabytes > 0)
      reportHugeNote(MeasureHugeNote(options->driftleaf, options->hugeMegabytes, root.path()));
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
  return 0;
}
