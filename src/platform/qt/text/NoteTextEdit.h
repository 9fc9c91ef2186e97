#pragma once
// The text control's Qt widget: a QTextEdit whose lines are always its paragraphs. Qt's own control
// would put a line separator (U+2028) inside a paragraph for Shift+Enter and for such a character
// in pasted or dropped text; here both are line breaks like any other, so that the lines shown, the
// lines counted and the lines stored are the same. Its document holds the text only while it is
// needed (QtTextControl): the widget asks for it before an event that reads or changes it, and says
// when it has lost the focus.

#include <QTextEdit>

#include <functional>

namespace driftleaf {

class NoteTextEdit final : public QTextEdit {
 public:
  explicit NoteTextEdit(QWidget* parent = nullptr) : QTextEdit(parent) {}

  void onWake(std::function<void()> wake) { wake_ = std::move(wake); }
  // Told when the widget has lost the focus, and when a drag has left it or dropped on it.
  void onFocusLost(std::function<void()> lost) { lost_ = std::move(lost); }
  // A drag is over the widget: its document is in use.
  bool dragOver() const { return dragOver_; }

 protected:
  bool event(QEvent* event) override;
  bool viewportEvent(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void insertFromMimeData(const QMimeData* source) override;

 private:
  std::function<void()> wake_;
  std::function<void()> lost_;
  bool dragOver_ = false;
};

}  // namespace driftleaf
