// One keystroke in edit mode — the key's handling, the text change, the refit to the text, the
// scroll and the single repaint — in a note of 60 lines and in one of 10,000 lines, with the
// real Qt text control (offscreen).

#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QTextEdit>
#include <QtGlobal>

#include <memory>
#include <string>

#include "notes/Note.h"
#include "notes/Program.h"
#include "platform/qt/NoteWidget.h"
#include "platform/qt/QtNoteWindow.h"
#include "platform/qt/QtPlatform.h"

namespace driftleaf {
namespace {

std::unique_ptr<QtPlatform> TheQt() {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
  static int argc = 1;
  static char name[] = "driftleaf_bench_keystroke";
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

void Key(QWidget& widget, QEvent::Type type, int key, const QString& text) {
  QKeyEvent event(type, key, Qt::NoModifier, text);
  QCoreApplication::sendEvent(&widget, &event);
}

void BM_Keystroke(benchmark::State& state) {
  const std::unique_ptr<QtPlatform> qt = TheQt();
  Program program(*qt);
  program.NotesLoaded = true;
  TNote note(program);
  note.Memo1().setText(Text(static_cast<int>(state.range(0))));
  note.window().setLeft(100);
  note.window().setTop(100);
  note.window().show();
  note.Edit1Click();
  note.Memo1().setSelection(10, 10);
  QCoreApplication::processEvents();
  QTextEdit& memo1 = dynamic_cast<QtNoteWindow&>(note.window()).widget().memo1();
  int round = 0;
  for (auto _ : state) {
    // A letter, then Backspace, so the text stays the same size from round to round.
    const bool letter = ++round % 2 == 1;
    const int key = letter ? Qt::Key_X : Qt::Key_Backspace;
    const QString text = letter ? QStringLiteral("x") : QStringLiteral("\b");
    Key(memo1, QEvent::KeyPress, key, text);
    Key(memo1, QEvent::KeyRelease, key, text);
    QCoreApplication::processEvents();  // the repaint
  }
}
BENCHMARK(BM_Keystroke)->Arg(60)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace driftleaf

BENCHMARK_MAIN();
