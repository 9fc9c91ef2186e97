// One move step of a group of 50 selected notes dragged together, with the real Qt windows
// (on a private X server): every note moved by the pointer's offset, snapping off and on.

#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include <memory>
#include <string>

#include "QtOnXvfb.h"
#include "app/TrayController.h"
#include "notes/Note.h"
#include "notes/NoteList.h"
#include "notes/Program.h"

namespace driftleaf {
namespace {

constexpr int GroupSize = 50;

void BM_GroupMoveStep(benchmark::State& state) {
  const std::unique_ptr<QtPlatform> qt = QtOnXvfb();
  Program program(*qt);
  TrayController controller(program);  // the host a note reports its fold-back to
  program.SnapToGrid = state.range(0) != 0;
  for (int i = 0; i < GroupSize; ++i) {
    program.Notes.push_back(std::make_unique<Note>(program));
    Note& note = *program.Notes.back();
    note.textControl().setText("Note " + std::to_string(i));
    note.window().setLeft(20 * i);
    note.window().setTop(10 * i);
    note.window().setWidth(120);
    note.window().setHeight(23);
    program.selection.select(note);
    program.NoteList.push_back(&note);
    note.window().show();
  }
  QCoreApplication::processEvents();
  Note& dragged = *program.NoteList.front();
  Wake(dragged.window(), 10, 5);
  dragged.textMouseDown(MouseButton::Left, 10, 5);
  int step = 0;
  for (auto _ : state) {
    // The pointer moves 3 pixels right and back; the text control moves with the note.
    const int dx = ++step % 2 == 1 ? 3 : -3;
    dragged.textMouseMove(10 + dx, 5);
    QCoreApplication::processEvents();
  }
}
BENCHMARK(BM_GroupMoveStep)->Arg(0)->Arg(1)->ArgName("snap")->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace driftleaf
