// One hover unfold — measuring the text, growing and raising the window — of a note of 60 lines
// and of one of 10,000 lines, with the real Qt text control and metrics (offscreen).

#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QCoreApplication>
#include <QtGlobal>

#include <memory>
#include <string>

#include "notes/Note.h"
#include "notes/Program.h"
#include "platform/qt/QtPlatform.h"

namespace driftleaf {
namespace {

std::unique_ptr<QtPlatform> TheQt() {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  // The offscreen platform's notes on what it cannot do (raise a window) are not figures.
  qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
  static int argc = 1;
  static char name[] = "driftleaf_bench_unfold";
  static char* argv[] = {name, nullptr};
  return std::make_unique<QtPlatform>(argc, argv);
}

std::string Text(int lines) {
  std::string text;
  for (int i = 0; i < lines; ++i) {
    if (i > 0)
      text += "\r\n";
    text += "Line " + std::to_string(i) + " of a long note, with some words in it";
  }
  return text;
}

void BM_HoverUnfold(benchmark::State& state) {
  const std::unique_ptr<QtPlatform> qt = TheQt();
  Program program(*qt);
  TNote note(program);
  note.Memo1().setText(Text(static_cast<int>(state.range(0))));
  note.window().setLeft(100);
  note.window().setTop(100);
  note.window().setWidth(120);
  note.window().setHeight(23);
  note.window().show();
  QCoreApplication::processEvents();
  for (auto _ : state) {
    note.Memo1MouseMove(5, 5);  // the pointer comes onto the text: unfold
    state.PauseTiming();
    note.Memo1MouseMove(-50, -50);  // and leaves it: fold back
    QCoreApplication::processEvents();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_HoverUnfold)->Arg(60)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace driftleaf

BENCHMARK_MAIN();
