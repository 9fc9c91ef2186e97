#include "platform/qt/text/OneStepUndo.h"

#include <QTextCursor>
#include <QTextDocument>

namespace driftleaf {
namespace {

// The document's text with its block separators as line feeds: one character each, so that
// positions in it are the document's own. Every other character stays as it is (a no-break
// space too, which QTextDocument::toPlainText would make a space).
QString plainText(const QTextDocument& document) {
  QString text = document.toRawText();
  for (QChar& c : text) {
    if (c == QChar::ParagraphSeparator || c == QChar::LineSeparator)
      c = QChar('\n');
  }
  return text;
}

}  // namespace

OneStepUndo::OneStepUndo(QTextDocument& document) : document_(document) {
  reset();
}

void OneStepUndo::reset() {
  shadow_ = plainText(document_);
  has_ = false;
  mergeable_ = false;
}

void OneStepUndo::attach(const QString& text) {
  shadow_ = text;
}

void OneStepUndo::detach() {
  shadow_ = QString();
}

void OneStepUndo::changed(int from, int removed, int added) {
  // A report that reaches past the text (the document's own last separator) is a whole new
  // text: resynchronise.
  if (from < 0 || from + removed > shadow_.size()) {
    reset();
    return;
  }
  QTextCursor range(&document_);
  range.setPosition(from);
  range.setPosition(std::min(from + added, document_.characterCount() - 1),
                    QTextCursor::KeepAnchor);
  QString inserted = range.selectedText();
  inserted.replace(QChar::ParagraphSeparator, QChar('\n'));
  const QString gone = shadow_.mid(from, removed);
  shadow_.replace(from, removed, inserted);
  if (gone == inserted)
    return;  // a change of formats only
  if (undoing_)
    return;
  const bool typing = gone.isEmpty() && inserted.size() == 1;
  const bool erasing = inserted.isEmpty() && gone.size() == 1;
  if (has_ && mergeable_ && typing && added_.size() > 0 && removed_.isEmpty() &&
      from == from_ + added_.size()) {
    added_ += inserted;  // one more typed character
  } else if (has_ && mergeable_ && erasing && added_.isEmpty() && from == from_ - 1) {
    removed_.prepend(gone);  // one more Backspace
    from_ = from;
  } else if (has_ && mergeable_ && erasing && added_.isEmpty() && from == from_) {
    removed_ += gone;  // one more Delete
  } else {
    from_ = from;
    removed_ = gone;
    added_ = inserted;
  }
  has_ = true;
  mergeable_ = typing || erasing;
}

void OneStepUndo::undo() {
  if (!has_)
    return;
  QTextCursor cursor(&document_);
  cursor.setPosition(from_);
  cursor.setPosition(from_ + static_cast<int>(added_.size()), QTextCursor::KeepAnchor);
  undoing_ = true;
  cursor.insertText(removed_);
  undoing_ = false;
  std::swap(removed_, added_);  // undoing again takes the undo back
  mergeable_ = false;
}

}  // namespace driftleaf
