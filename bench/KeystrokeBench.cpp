// One keystroke in edit mode — the key's handling, the text change, the refit to the text, the
// scroll and the single repaint — in a note of 60 lines and in one of 10,000 lines, with the
// real Qt text control (on a private X server): typed in the first line, and in the last. And
// entering edit mode (the double-click's handling, Qt's document taking the text, the repaint) and
// leaving it.

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QTextEdit>

#include <memory>
#include <string>

#include "QtOnXvfb.h"
#include "TestXServer.h"
#include "notes/Note.h"
#include "notes/Program.h"
#include "platform/qt/window/NoteWidget.h"
#include "platform/qt/window/QtNoteWindow.h"

namespace driftleaf {
namespace {

void Key(QWidget& widget, QEvent::Type type, int key, const QString& text) {
  QKeyEvent event(type, key, Qt::NoModifier, text);
  QCoreApplication::sendEvent(&widget, &event);
}

// A note of `lines` lines shown at 100,100, woken and given the focus, with the store read.
struct ShownNote {
  explicit ShownNote(int lines) {
    program.NotesLoaded = true;
    note.textControl().setText(LongText(lines));
    note.window().setLeft(100);
    note.window().setTop(100);
    note.window().show();
    Wake(note.window(), 5, 5);
    // The window manager gives the note the focus, as a click on the note does: the text control
    // then takes it as edit mode begins.
    GiveFocus(dynamic_cast<QtNoteWindow&>(note.window()).id());
    const QDeadlineTimer deadline(5000);
    while (QGuiApplication::focusWindow() == nullptr && !deadline.hasExpired())
      QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  }
  std::unique_ptr<QtPlatform> qt = QtOnXvfb();
  Program program{*qt};
  Note note{program};
};

void BM_Keystroke(benchmark::State& state) {
  ShownNote shown(static_cast<int>(state.range(0)));
  Note& note = shown.note;
  note.edit();
  const bool inLastLine = state.range(1) != 0;
  TextControl& control = note.textControl();
  const std::int32_t at = inLastLine ? control.lineIndex(control.lineCount() - 1) + 10 : 10;
  control.setSelection(at, at);
  QCoreApplication::processEvents();
  QTextEdit& textControl = dynamic_cast<QtNoteWindow&>(note.window()).widget().textControl();
  int round = 0;
  for (auto _ : state) {
    // A letter, then Backspace, so the text stays the same size from round to round.
    const bool letter = ++round % 2 == 1;
    const int key = letter ? Qt::Key_X : Qt::Key_Backspace;
    const QString text = letter ? QStringLiteral("x") : QStringLiteral("\b");
    Key(textControl, QEvent::KeyPress, key, text);
    Key(textControl, QEvent::KeyRelease, key, text);
    QCoreApplication::processEvents();  // the repaint
  }
}
BENCHMARK(BM_Keystroke)
    ->ArgNames({"lines", "inLastLine"})
    ->ArgsProduct({{60, 10000}, {0, 1}})
    ->Unit(benchmark::kMicrosecond);

void BM_EnterEditMode(benchmark::State& state) {
  ShownNote shown(static_cast<int>(state.range(0)));
  Note& note = shown.note;
  QCoreApplication::processEvents();
  for (auto _ : state) {
    note.textDoubleClick();
    QCoreApplication::processEvents();  // the focus, and the repaint
    state.PauseTiming();
    // Out of edit mode again (without the save, which needs the whole program).
    note.window().focusSink();
    note.Editing = false;
    QCoreApplication::processEvents();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_EnterEditMode)->ArgName("lines")->Arg(60)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace driftleaf
