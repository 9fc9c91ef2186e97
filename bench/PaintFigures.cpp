#include "PaintFigures.h"

#include <X11/Xlib.h>

#include <chrono>
#include <iostream>
#include <memory>
#include <optional>

#include "BenchDesktop.h"
#include "BenchLayout.h"
#include "harness/Poll.h"
#include "harness/XWindows.h"

namespace driftleaf::bench {
namespace {

using e2e::Clock;

// True once every window of the grid shows the colour inside it, away from its text and frame.
bool AllPainted(const e2e::XConnection& x, int count, std::uint32_t rgb) {
  const e2e::Capture screen(x, {0, 0, 1280, 800});
  for (int k = 0; k < count; ++k) {
    const Place p = GridPlaceOf(k);
    if (screen.at(p.x + p.width - 8, p.y + p.height / 2) != rgb)
      return false;
  }
  return true;
}

// Each run on a desktop of its own, as the start-up figures: after thousands of another
// program's windows the X server and the window manager are slower for a while.
std::optional<double> SecondsUntilPainted(const std::filesystem::path& folder,
                                          const std::vector<std::string>& argv,
                                          const e2e::ProgramFolders& folders, int count,
                                          std::uint32_t rgb, const std::filesystem::path& log) {
  BenchDesktop desktop(folder);
  // A window manager that draws no desktop (openbox) shows the X server's root pattern: the root
  // window is made black, so that nothing but a note shows the notes' colour.
  Display* d = desktop.x().get();
  XSetWindowBackground(d, desktop.x().root(), BlackPixel(d, DefaultScreen(d)));
  XClearWindow(d, desktop.x().root());
  XSync(d, False);
  const auto started = Clock::now();
  auto run = std::make_unique<e2e::ProgramRun>(argv, folders, desktop.session().display(), log);
  const bool painted = e2e::PollUntil([&] { return AllPainted(desktop.x(), count, rgb); },
                                      MapTimeout, e2e::milliseconds(1));
  const double seconds = std::chrono::duration<double>(Clock::now() - started).count();
  desktop.stop(run);
  if (!painted) {
    std::cerr << "not every window painted; see " << log << "\n";
    return std::nullopt;
  }
  return seconds;
}

}  // namespace

std::vector<PaintRow> MeasureFirstPaint(const std::string& driftleaf, const std::string& xlib,
                                        const std::string& qt, const std::vector<int>& counts,
                                        int repeat, const std::filesystem::path& root) {
  std::vector<PaintRow> rows;
  int desktops = 0;
  const auto desktopFolder = [&] { return root / ("paint-x-" + std::to_string(++desktops)); };
  for (const int count : counts) {
    const e2e::ProgramFolders folders(root / ("paint-" + std::to_string(count)));
    const std::vector<e2e::StoredNote> notes = GridNotes(count);
    e2e::WriteStore(folders.store(), {}, notes);
    const std::uint32_t rgb = e2e::ScreenColour(notes.front().color);
    std::vector<double> plain, described, program, minimalQt;
    for (int r = 0; r < repeat; ++r) {
      if (auto t = SecondsUntilPainted(desktopFolder(), {xlib, std::to_string(count), "grid"},
                                       folders, count, rgb, root / "paint-xlib.log"))
        plain.push_back(*t);
      if (auto t = SecondsUntilPainted(desktopFolder(),
                                       {xlib, std::to_string(count), "grid", "described"}, folders,
                                       count, rgb, root / "paint-xlib-described.log"))
        described.push_back(*t);
      if (auto t = SecondsUntilPainted(desktopFolder(), {driftleaf}, folders, count, rgb,
                                       root / "paint-driftleaf.log"))
        program.push_back(*t);
      if (qt.empty())
        continue;
      if (auto t = SecondsUntilPainted(desktopFolder(), {qt, std::to_string(count), "grid"},
                                       folders, count, rgb, root / "paint-qt.log"))
        minimalQt.push_back(*t);
    }
    rows.push_back({count, Median(program), Median(plain), Median(described), Median(minimalQt)});
  }
  return rows;
}

}  // namespace driftleaf::bench
