#pragma once
// Memo1's Qt widget: a QTextEdit whose lines are always its paragraphs. Qt's own control would
// put a line separator (U+2028) inside a paragraph for Shift+Enter and for such a character in
// pasted or dropped text; here both are line breaks like any other, so that the lines shown,
// the lines counted and the lines stored are the same.

#include <QTextEdit>

namespace driftleaf {

class NoteTextEdit final : public QTextEdit {
 public:
  explicit NoteTextEdit(QWidget* parent = nullptr) : QTextEdit(parent) {}

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void insertFromMimeData(const QMimeData* source) override;
};

}  // namespace driftleaf
