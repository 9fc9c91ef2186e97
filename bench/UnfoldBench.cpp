// One hover unfold — measuring the text, growing and raising the window — of a note of 60 lines
// and of one of 10,000 lines, with the real Qt text control and metrics (on a private X server).

#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include <memory>
#include <string>

#include "QtOnXvfb.h"
#include "notes/Note.h"
#include "notes/Program.h"

namespace driftleaf {
namespace {

void BM_HoverUnfold(benchmark::State& state) {
  const std::unique_ptr<QtPlatform> qt = QtOnXvfb();
  Program program(*qt);
  Note note(program);
  note.textControl().setText(LongText(static_cast<int>(state.range(0))));
  note.window().setLeft(100);
  note.window().setTop(100);
  note.window().setWidth(120);
  note.window().setHeight(23);
  note.window().show();
  QCoreApplication::processEvents();
  Wake(note.window(), 5, 5);
  for (auto _ : state) {
    note.textMouseMove(5, 5);  // the pointer comes onto the text: unfold
    state.PauseTiming();
    note.textMouseMove(-50, -50);  // and leaves it: fold back
    QCoreApplication::processEvents();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_HoverUnfold)->Arg(60)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace driftleaf
