#include "UndoFigures.h"

#include <X11/Xlib.h>
#include <X11/keysym.h>

#include <signal.h>

#include <chrono>
#include <iostream>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

#include "BenchDesktop.h"
#include "BenchLayout.h"
#include "ProcFigures.h"
#include "harness/Input.h"
#include "harness/Poll.h"
#include "harness/XRequests.h"
#include "harness/XWindows.h"

namespace driftleaf::bench {
namespace {

using e2e::Clock;
using e2e::milliseconds;

constexpr milliseconds Patience(30000);

// The program's open popup menu: a viewable override-redirect child of the root window.
std::optional<Window> PopupOf(const e2e::XConnection& x, pid_t pid) {
  Window root = None, parent = None;
  Window* children = nullptr;
  unsigned int n = 0;
  if (XQueryTree(x.get(), x.root(), &root, &parent, &children, &n) == 0)
    return std::nullopt;
  std::optional<Window> found;
  for (unsigned int i = 0; i < n && !found; ++i) {
    XWindowAttributes a;
    if (XGetWindowAttributes(x.get(), children[i], &a) != 0 && a.override_redirect &&
        a.map_state == IsViewable && e2e::WindowPid(x, children[i]) == pid)
      found = children[i];
  }
  if (children != nullptr)
    XFree(children);
  return found;
}

// The milliseconds until `count` windows of the program are listed (or none), and the program's
// processor time from `cpuBefore` until it has answered a ping after that (the raw program, which
// answers none: until then).
std::optional<UndoPhase> Await(BenchDesktop& desktop, pid_t pid, std::optional<Window> pinged,
                               std::size_t count, Clock::time_point from, double cpuBefore) {
  e2e::WindowTracker tracker(pid);
  if (!e2e::PollUntil([&] { return tracker.update(desktop.x()) == count; }, Patience,
                      milliseconds(1))) {
    std::cerr << tracker.update(desktop.x()) << " windows shown, not " << count << "\n";
    return std::nullopt;
  }
  const double wall = std::chrono::duration<double, std::milli>(Clock::now() - from).count();
  if (pinged)
    e2e::Ping(desktop.x(), *pinged, Patience);
  // Painting, and what the window manager sends after, follow the last event: a moment for them
  // before the reading.
  std::this_thread::sleep_for(milliseconds(200));
  return UndoPhase{.cpuMs = RunMilliseconds(pid).value_or(0) - cpuBefore, .wallMs = wall};
}

// A right press where the pointer is, held until the program's menu has opened, and released.
bool RightPressOpensMenu(const e2e::XConnection& x, pid_t pid) {
  e2e::PressButton(x, 3);
  const bool opened = e2e::PollUntil([&] { return PopupOf(x, pid).has_value(); }, Patience);
  e2e::ReleaseButton(x, 3);
  return opened;
}

// Waits, for at most 20 s, until the program has used less than 5 ms of processor time in half a
// second (an unfolded note polls the pointer every 15 ms).
void SettleIdle(pid_t pid) {
  double before = RunMilliseconds(pid).value_or(0);
  for (int tries = 0; tries < 40; ++tries) {
    std::this_thread::sleep_for(milliseconds(500));
    const double now = RunMilliseconds(pid).value_or(0);
    if (now - before < 5)
      return;
    before = now;
  }
}

// Each figure's median over the rounds.
UndoPhase MedianPhase(const std::vector<UndoPhase>& rounds) {
  std::vector<double> cpu, wall, response;
  for (const UndoPhase& round : rounds) {
    cpu.push_back(round.cpuMs);
    wall.push_back(round.wallMs);
    response.push_back(round.responseMs);
  }
  return {Median(cpu), Median(wall), Median(response)};
}

// The raw Xlib program with `count` windows, withdrawing them all (SIGUSR1) and mapping them all
// again (SIGUSR2) `repeat` times.
void MeasureYardstick(BenchDesktop& desktop, const std::string& xlib, int count, int repeat,
                      const std::filesystem::path& root, UndoFigures& figures) {
  const e2e::ProgramFolders folders(root / "undo-xlib");
  std::unique_ptr<e2e::ProgramRun> run;
  if (!desktop.startTimed(run, {xlib, std::to_string(count), "grid", "withdraws"}, folders, count,
                          root / "undo-xlib.log")) {
    desktop.stop(run);
    return;
  }
  const pid_t pid = run->pid();
  const std::vector<Window> windows = run->windows(desktop.x());
  if (windows.empty()) {
    desktop.stop(run);
    return;
  }
  std::vector<UndoPhase> withdrawnRounds, backRounds;
  const auto phase = [&](int signal, std::size_t listed) {
    SettleIdle(pid);
    const double before = RunMilliseconds(pid).value_or(0);
    const auto sent = Clock::now();
    kill(pid, signal);
    e2e::Ping(desktop.x(), windows.front(), Patience);
    const double response = std::chrono::duration<double, std::milli>(Clock::now() - sent).count();
    auto measured = Await(desktop, pid, std::nullopt, listed, sent, before);
    if (measured)
      measured->responseMs = response;
    return measured;
  };
  for (int round = 0; round < repeat; ++round) {
    const auto withdrawn = phase(SIGUSR1, 0);
    const auto back = withdrawn ? phase(SIGUSR2, static_cast<std::size_t>(count)) : std::nullopt;
    if (!back)
      break;
    withdrawnRounds.push_back(*withdrawn);
    backRounds.push_back(*back);
  }
  figures.rawWithdrawn = MedianPhase(withdrawnRounds);
  figures.rawBack = MedianPhase(backRounds);
  desktop.stop(run);
}

}  // namespace

UndoFigures MeasureDeleteAndUndo(const std::string& driftleaf, const std::string& xlib, int count,
                                 int repeat, const std::filesystem::path& root) {
  BenchDesktop desktop(root / "undo-x");
  const e2e::XConnection& x = desktop.x();
  const e2e::ProgramFolders folders(root / "undo");
  e2e::WriteStore(folders.store(), {}, GridNotes(count));
  UndoFigures figures{.count = count};
  std::unique_ptr<e2e::ProgramRun> run;
  if (!desktop.startTimed(run, {driftleaf}, folders, count, root / "undo.log")) {
    desktop.stop(run);
    return figures;
  }
  const pid_t pid = run->pid();
  const std::vector<Window> notes = run->windows(x);
  const std::optional<Window> icon = e2e::FindTrayIcon(x, pid);
  if (notes.empty() || !icon) {
    std::cerr << "no notes or no tray icon for the undo figures\n";
    desktop.stop(run);
    return figures;
  }
  std::this_thread::sleep_for(std::chrono::seconds(1));
  // Every note selected: a Ctrl+click on each. The undo brings them back selected.
  e2e::PressModifier(x, e2e::Held::Ctrl);
  for (int k = 0; k < count; ++k) {
    const Place r = GridPlaceOf(k);
    e2e::Click(x, r.x + 15, r.y + 10);
    // Each click unfolds and restacks: the window manager, which takes every press first, must
    // not fall minutes behind.
    e2e::SyncWithWindowManager(x, MapTimeout);
    e2e::Ping(x, notes.front(), Patience);
  }
  e2e::ReleaseModifier(x, e2e::Held::Ctrl);
  e2e::SyncWithWindowManager(x, MapTimeout);
  SettleIdle(pid);
  std::vector<UndoPhase> deleteRounds, undoRounds;
  const e2e::Rect iconPlace = e2e::RootGeometry(x, *icon).value_or(e2e::Rect{});
  // The highlighted menu item chosen with Return once the program is idle: its processor time and
  // the time until the window manager lists `listed` of its windows.
  const auto chooseHighlighted = [&](Window pinged, std::size_t listed) {
    e2e::Ping(x, *icon, Patience);
    std::this_thread::sleep_for(milliseconds(300));
    const double before = RunMilliseconds(pid).value_or(0);
    const auto pressed = Clock::now();
    e2e::TapKey(x, XK_Return);
    // The program answers a ping once it has handled the key, and the command with it.
    e2e::Ping(x, notes.front(), Patience);
    const double response =
        std::chrono::duration<double, std::milli>(Clock::now() - pressed).count();
    auto phase = Await(desktop, pid, pinged, listed, pressed, before);
    if (phase)
      phase->responseMs = response;
    return phase;
  };
  for (int round = 0; round < repeat; ++round) {
    // The selection's menu on the first note, and its last item, Delete.
    e2e::MovePointer(x, 15, 10);
    e2e::SyncWithWindowManager(x, MapTimeout);
    SettleIdle(pid);
    if (!RightPressOpensMenu(x, pid)) {
      std::cerr << "the note menu did not open\n";
      break;
    }
    e2e::TapKey(x, XK_Up);
    const auto deleted = chooseHighlighted(*icon, 0);
    if (!deleted) {
      std::cerr << "the notes were not all deleted\n";
      break;
    }
    // The tray menu, then its second item, Undo:Delete.
    e2e::MovePointer(x, iconPlace.x + iconPlace.width / 2 + round % 3 * 4 - 4,
                     iconPlace.y + iconPlace.height / 2);
    if (!RightPressOpensMenu(x, pid)) {
      std::cerr << "the tray menu did not open\n";
      break;
    }
    e2e::TapKey(x, XK_Down);
    e2e::TapKey(x, XK_Down);
    const auto back = chooseHighlighted(notes.front(), static_cast<std::size_t>(count));
    if (!back) {
      std::cerr << "the notes did not all come back\n";
      break;
    }
    deleteRounds.push_back(*deleted);
    undoRounds.push_back(*back);
  }
  figures.rounds = static_cast<int>(undoRounds.size());
  figures.deleted = MedianPhase(deleteRounds);
  figures.back = MedianPhase(undoRounds);
  desktop.stop(run);
  MeasureYardstick(desktop, xlib, count, repeat, root, figures);
  return figures;
}

}  // namespace driftleaf::bench
