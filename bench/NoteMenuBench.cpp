// The note menus with the real Qt platform (on a private X server): the address scan of a note's
// text at 1,000 and 10,000 lines; a right press on a 10,000-line note with 1,000 addresses until
// its menu shows; deleting 1,000 selected notes, and the tray's undo of that.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QMenu>
#include <QTimer>

#include <chrono>
#include <memory>
#include <string>

#include "QtOnXvfb.h"
#include "app/TrayController.h"
#include "notes/Note.h"
#include "notes/NoteList.h"
#include "notes/Program.h"
#include "notes/UrlMenu.h"

namespace driftleaf {
namespace {

// `lines` lines, one in ten holding an address among other words.
std::string TextWithAddresses(int lines) {
  std::string text;
  for (int i = 0; i < lines; ++i) {
    if (i > 0)
      text += "\r\n";
    text += i % 10 == 0 ? "see https://example.com/page/" + std::to_string(i) + "?q=1 for more"
                        : "an ordinary line of a note, line " + std::to_string(i);
  }
  return text;
}

void BM_AddressScan(benchmark::State& state) {
  const std::unique_ptr<QtPlatform> qt = QtOnXvfb();
  Program program(*qt);
  Note note(program);
  note.textControl().setText(TextWithAddresses(static_cast<int>(state.range(0))));
  MenuItem addressMenu;
  std::vector<std::string> addresses;
  for (auto _ : state) {
    BuildUrlMenu(note.textControl(), addressMenu, addresses);
    benchmark::DoNotOptimize(addresses.data());
  }
  state.counters["addresses"] = static_cast<double>(addresses.size());
}
BENCHMARK(BM_AddressScan)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Once the popup menu shows: paints it, notes the time since `start` and closes it unchosen.
void CloseWhenShown(std::chrono::steady_clock::time_point start, double& shownAfter) {
  QTimer::singleShot(0, [start, &shownAfter] {
    QWidget* menu = QApplication::activePopupWidget();
    if (menu == nullptr || !menu->isVisible()) {
      CloseWhenShown(start, shownAfter);
      return;
    }
    menu->repaint();
    shownAfter = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    menu->close();
  });
}

// From the press until the menu is shown and has painted; the menu is then closed unchosen.
void BM_RightPressShowsTheMenu(benchmark::State& state) {
  const std::unique_ptr<QtPlatform> qt = QtOnXvfb();
  Program program(*qt);
  TrayController controller(program);  // the controller the note reports to
  Note note(program);
  note.textControl().setText(TextWithAddresses(10000));
  note.window().setLeft(100);
  note.window().setTop(100);
  note.window().setWidth(200);
  note.window().setHeight(23);
  note.window().show();
  QCoreApplication::processEvents();
  Wake(note.window(), 5, 5);
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    double shownAfter = 0;
    CloseWhenShown(start, shownAfter);
    note.textMouseDown(MouseButton::Right, 5, 5);
    state.SetIterationTime(shownAfter);
    note.textMouseMove(-50, -50);
    QCoreApplication::processEvents();
  }
}
BENCHMARK(BM_RightPressShowsTheMenu)->UseManualTime()->Unit(benchmark::kMillisecond);

// The notes sleep, as most of a thousand do, and the pointer rests below them (ParkPointer). The
// figure with a window manager comes from the X server: driftleaf_process_bench --only undo.
void BM_DeleteAndUndo1000Selected(benchmark::State& state) {
  const std::unique_ptr<QtPlatform> qt = QtOnXvfb();
  Program program(*qt);
  TrayController controller(program);
  for (int i = 0; i < 1000; ++i) {
    Note& note = AddNewNote(program);
    note.Editing = false;
    note.window().setLeft(i % 40 * 30);
    note.window().setTop(i / 40 * 30);
  }
  QCoreApplication::processEvents();
  const bool undo = state.range(0) == 1;
  for (auto _ : state) {
    if (undo) {
      state.PauseTiming();
      program.NoteList.front()->deleteSelection();
      QCoreApplication::processEvents();
      state.ResumeTiming();
      controller.undoDelete();
    } else {
      program.NoteList.front()->deleteSelection();
    }
    state.PauseTiming();
    QCoreApplication::processEvents();
    if (!undo)
      controller.undoDelete();
    QCoreApplication::processEvents();
    state.ResumeTiming();
  }
  state.SetLabel(undo ? "undo" : "delete");
}
BENCHMARK(BM_DeleteAndUndo1000Selected)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace driftleaf
