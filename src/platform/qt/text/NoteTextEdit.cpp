/*
 * Runs the wake callback before input reaches the document, and the lost callback once the focus
 * or a drag has gone. Focus and key events come through event(), mouse and drag events through
 * viewportEvent(); both use the same filter. Shift+Enter and inserted text are rewritten on their
 * way in.
 */
#include "platform/qt/text/NoteTextEdit.h"

#include <QEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMimeData>
#include <QTextCursor>

namespace driftleaf {
namespace {

// The events that read or change the document.
bool NeedsDocument(QEvent::Type type) {
  switch (type) {
    case QEvent::FocusIn:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::InputMethod:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseMove:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
      return true;
    default:
      return false;
  }
}

}  // namespace

bool NoteTextEdit::event(QEvent* event) {
  if (wake_ && NeedsDocument(event->type()))
    wake_();
  const bool handled = QTextEdit::event(event);
  // Comes after the base class, which is then done with the document.
  if (lost_ && event->type() == QEvent::FocusOut)
    lost_();
  return handled;
}

bool NoteTextEdit::viewportEvent(QEvent* event) {
  if (wake_ && NeedsDocument(event->type()))
    wake_();
  if (event->type() == QEvent::DragEnter)
    dragOver_ = true;
  const bool handled = QTextEdit::viewportEvent(event);
  if (event->type() == QEvent::DragLeave || event->type() == QEvent::Drop) {
    // Cleared before the callback, so that dragOver() already reads false inside it.
    dragOver_ = false;
    if (lost_)
      lost_();
  }
  return handled;
}

// Shift+Enter breaks the line as Enter does.
void NoteTextEdit::keyPressEvent(QKeyEvent* event) {
  if (event->matches(QKeySequence::InsertLineSeparator)) {
    QKeyEvent enter(event->type(), event->key(), event->modifiers() & ~Qt::ShiftModifier,
                    event->text(), event->isAutoRepeat(), static_cast<quint16>(event->count()));
    QTextEdit::keyPressEvent(&enter);
    // The base class marked only the copy; the caller looks at the original.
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
  // insertText() starts a paragraph at "\n" but keeps U+2028 inside one.
  text.replace(QChar::LineSeparator, QChar('\n'));
  QTextCursor cursor = textCursor();
  cursor.insertText(text);
  // textCursor() gave a copy; this puts the widget's caret after the inserted text.
  setTextCursor(cursor);
}

}  // namespace driftleaf
