/*
 * Times the program's exit on SIGTERM, and what one very long note costs in time and memory. Each
 * run gets a folder with a store written before the program starts; RunOnce starts it, lets it
 * settle, samples its memory and ends it, while EditOnce puts a double-click and an Escape in
 * between. The runs of one measurement follow one another on a single desktop, each ended before
 * the next starts.
 */
#include "EndFigures.h"

#include <chrono>
#include <memory>
#include <thread>

#include <X11/keysym.h>

#include "BenchDesktop.h"
#include "ProcFigures.h"
#include "harness/Await.h"
#include "harness/Input.h"

namespace driftleaf::bench {

namespace {

constexpr e2e::milliseconds EndTimeout(300000);

// Lines of ordinary length up to `megabytes` of text.
std::string HugeText(int megabytes) {
  // Widened before multiplying: 2048 megabytes would overflow an int.
  const std::size_t size = static_cast<std::size_t>(megabytes) * 1024 * 1024;
  std::string text;
  // The last line may pass the size, but a line is at most 59 bytes long, so the spare 100 avoid a
  // reallocation.
  text.reserve(size + 100);
  for (int k = 0; text.size() < size; ++k) {
    text += "Line " + std::to_string(k) + " of a very long note, with some words in it\n";
  }
  return text;
}

// One run of the program over `notes`: the seconds until its windows are mapped, its peak
// memory once it has settled, and the seconds from SIGTERM to its exit (-1: it did not end).
struct OneRun {
  double startSeconds = 0;
  double peakMegabytes = 0;
  double exitSeconds = 0;
};
OneRun RunOnce(BenchDesktop& desktop, const std::string& driftleaf,
               const std::filesystem::path& folder, const std::vector<e2e::StoredNote>& notes) {
  const e2e::ProgramFolders folders(folder);
  e2e::WriteStore(folders.store(), {}, notes);
  OneRun figures;
  std::unique_ptr<e2e::ProgramRun> run;
  const auto started = desktop.startTimed(run, {driftleaf}, folders, static_cast<int>(notes.size()),
                                          folder / "driftleaf.log");
  // Without a timed start every figure stays 0, and the desktop is cleared for the next run.
  if (!started) {
    desktop.stop(run);
    return figures;
  }
  figures.startSeconds = *started;
  std::this_thread::sleep_for(std::chrono::seconds(2));
  // Read before the exit, as the process's status goes with it. VmHWM is the highest resident size
  // so far: 51200 kB gives 50.
  figures.peakMegabytes = StatusKilobytes(run->pid(), "VmHWM").value_or(0) / 1024.0;
  figures.exitSeconds = desktop.endTimed(run, EndTimeout).value_or(-1);
  return figures;
}

// The note edited once: a double-click on its text, then Escape, each timed until the program
// has handled it (it answers the window manager's ping again).
constexpr e2e::milliseconds EditTimeout(120000);

void EditOnce(BenchDesktop& desktop, const std::string& driftleaf,
              const std::filesystem::path& folder, const e2e::StoredNote& note,
              HugeNoteFigures& figures) {
  const e2e::ProgramFolders folders(folder);
  e2e::WriteStore(folders.store(), {}, {note});
  std::unique_ptr<e2e::ProgramRun> run;
  if (!desktop.startTimed(run, {driftleaf}, folders, 1, folder / "driftleaf.log")) {
    desktop.stop(run);
    return;
  }
  std::this_thread::sleep_for(std::chrono::seconds(2));
  // startTimed has seen at least one window, and the store holds just this note.
  const Window w = run->windows(desktop.x()).front();
  const auto seconds = [](e2e::Clock::time_point since) {
    return std::chrono::duration<double>(e2e::Clock::now() - since).count();
  };
  auto started = e2e::Clock::now();
  // For a note at 100,100 of 200 by 40 this is 120,108, inside the note.
  e2e::DoubleClick(desktop.x(), note.left + 20, note.top + 8);
  // When the program does not settle in time, the figure keeps its 0.
  if (e2e::Settle(desktop.x(), w, EditTimeout))
    figures.enterEditSeconds = seconds(started);
  // This peak covers the process's whole life, loading the note included, not the edit alone.
  figures.editingPeakMegabytes = StatusKilobytes(run->pid(), "VmHWM").value_or(0) / 1024.0;
  started = e2e::Clock::now();
  e2e::TapKey(desktop.x(), XK_Escape);
  if (e2e::Settle(desktop.x(), w, EditTimeout))
    figures.leaveEditSeconds = seconds(started);
  std::this_thread::sleep_for(std::chrono::seconds(1));
  // VmRSS is the present size; VmHWM would still show the earlier peak.
  figures.afterEditMegabytes = StatusKilobytes(run->pid(), "VmRSS").value_or(0) / 1024.0;
  desktop.stop(run);
}

}  // namespace

std::vector<SessionEndRow> MeasureSessionEnd(const std::string& driftleaf,
                                             const std::vector<int>& counts, int repeat,
                                             const std::filesystem::path& root) {
  BenchDesktop desktop(root / "end-x");
  std::vector<SessionEndRow> rows;
  for (int count : counts) {
    const auto notes = BenchNotes(count);
    std::vector<double> seconds;
    for (int r = 0; r < repeat; ++r) {
      const auto folder = root / ("end-" + std::to_string(count) + "-" + std::to_string(r));
      // A run that outlasts EndTimeout enters as -1 and sorts first: 2.1, -1 and 2.3 have the
      // median 2.1.
      seconds.push_back(RunOnce(desktop, driftleaf, folder, notes).exitSeconds);
    }
    rows.push_back({count, Median(seconds)});
  }
  return rows;
}

HugeNoteFigures MeasureHugeNote(const std::string& driftleaf, int megabytes,
                                const std::filesystem::path& root) {
  BenchDesktop desktop(root / "huge-x");
  e2e::StoredNote note{.left = 100, .top = 100, .width = 200, .height = 40, .text = {}};
  HugeNoteFigures figures;
  note.text = "A short note";
  // The baseline: the same note place with a short text. Both peaks are stored whole, and the
  // difference is left to the reader of the figures.
  figures.emptyPeakMegabytes =
      RunOnce(desktop, driftleaf, root / "huge-empty", {note}).peakMegabytes;
  note.text = HugeText(megabytes);
  // The size really built, which can be slightly above the one asked for.
  figures.megabytes = static_cast<double>(note.text.size()) / (1024 * 1024);
  const OneRun huge = RunOnce(desktop, driftleaf, root / "huge", {note});
  figures.startSeconds = huge.startSeconds;
  figures.peakMegabytes = huge.peakMegabytes;
  figures.exitSeconds = huge.exitSeconds;
  // A separate process and folder, so that the edit does not touch the start and exit figures
  // above.
  EditOnce(desktop, driftleaf, root / "huge-edited", note, figures);
  return figures;
}

}  // namespace driftleaf::bench
