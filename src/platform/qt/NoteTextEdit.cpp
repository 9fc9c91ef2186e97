#include "platform/qt/NoteTextEdit.h"

#include <QKeyEvent>
#include <QKeySequence>
#include <QMimeData>
#include <QTextCursor>

namespace driftleaf {

// Shift+Enter breaks the line as Enter does.
void NoteTextEdit::keyPressEvent(QKeyEvent* event) {
  if (event->matches(QKeySequence::InsertLineSeparator)) {
    // With Shift, QTextEdit would insert a line separator; the copy without it starts a paragraph.
    QKeyEvent enter(event->type(), event->key(), event->modifiers() & ~Qt::ShiftModifier,
                    event->text(), event->isAutoRepeat(), static_cast<quint16>(event->count()));
    QTextEdit::keyPressEvent(&enter);
    // The base class judged the copy, so its verdict is carried back to the real event.
    event->setAccepted(enter.isAccepted());
    return;
  }
  QTextEdit::keyPressEvent(event);
}

// Pasted and dropped text goes in as plain text, every kind of line break a paragraph's end.
void NoteTextEdit::insertFromMimeData(const QMimeData* source) {
  if (source == nullptr || !source->hasText()) {
    QTextEdit::insertFromMimeData(source);
    return;
  }
  QString text = source->text();
  // insertText() starts a new paragraph at a newline but keeps U+2028 inside one.
  text.replace(QChar::LineSeparator, QChar('\n'));
  QTextCursor cursor = textCursor();
  cursor.insertText(text);
  // textCursor() returned a copy; this moves the widget's own cursor behind the inserted text.
  setTextCursor(cursor);
}

}  // namespace driftleaf
