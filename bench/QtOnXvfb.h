#pragma once
// What the Qt benchmarks share: the real Qt platform on the private X server QtBenchMain starts
// (Xvfb, no window manager), a note woken as a user's pointer wakes it, and a long note.

#include <QCoreApplication>
#include <QCursor>
#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QScreen>
#include <QtGlobal>

#include <memory>
#include <stdexcept>
#include <string>

#include "platform/qt/QtPlatform.h"
#include "platform/qt/window/NoteWidget.h"
#include "platform/qt/window/QtNoteWindow.h"

namespace driftleaf {

// The pointer rests in the screen's bottom-right corner, away from the notes the benchmarks show,
// so that no note unfolds under it as it is shown.
inline void ParkPointer() {
  QCursor::setPos(QGuiApplication::primaryScreen()->geometry().bottomRight());
  QCoreApplication::processEvents();
}

// Qt's notes are not figures: they are silenced.
inline std::unique_ptr<QtPlatform> QtOnXvfb() {
  qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
  static int argc = 1;
  static char name[] = "driftleaf_bench";
  static char* argv[] = {name, nullptr};
  auto platform = std::make_unique<QtPlatform>(argc, argv);
  ParkPointer();
  return platform;
}

// A note window sleeps (its window shows a picture of it) until the pointer, a button or the
// focus first reaches it, as before any hover, click or typing of a user's: the pointer comes
// onto the shown note at (x, y) of it until it wakes, and goes back to its corner.
inline void Wake(NoteWindow& window, int x, int y) {
  auto& note = dynamic_cast<QtNoteWindow&>(window);
  QCursor::setPos(window.left() + x, window.top() + y);
  const QDeadlineTimer deadline(5000);
  while (!note.widget().isVisible() && !deadline.hasExpired())
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  if (!note.widget().isVisible())
    throw std::runtime_error("the note did not wake");
  ParkPointer();
  // The note the pointer unfolded on its way folds back as the pointer leaves (NoteWidget follows
  // the pointer every 15 ms while a note is unfolded).
  const QDeadlineTimer settled(200);
  while (!settled.hasExpired())
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

// A note's text of `lines` lines of ordinary length, CR LF between them.
inline std::string LongText(int lines) {
  std::string text;
  for (int i = 0; i < lines; ++i) {
    if (i > 0)
      text += "\r\n";
    text += "Line " + std::to_string(i) + " of a long note, with some words in it";
  }
  return text;
}

}  // namespace driftleaf
