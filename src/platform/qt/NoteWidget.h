#pragma once
// The Qt widget of a note window: a borderless tool window without taskbar or pager entry,
// holding Memo1 (the text edit, 3 px inside on every side) and Memo2 (the focus sink, outside
// the window's area). It reports Qt's events to the note's event sink.

#include <QWidget>

#include "platform/NoteWindow.h"

class QTextEdit;

namespace driftleaf {

class X11Hints;

class NoteWidget final : public QWidget {
 public:
  // Inset of Memo1 from every edge of the window.
  static constexpr int TextInset = 3;

  NoteWidget(NoteWindowEvents& events, const X11Hints& hints);

  QTextEdit& memo1() { return *memo1_; }
  QWidget& memo2() { return *memo2_; }

  // Keeps Memo1 3 px inside every edge; a hidden widget gets no resize event until it is shown,
  // so the window calls this after every size change it makes.
  void placeMemo1();

 protected:
  bool event(QEvent* event) override;
  void changeEvent(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  NoteWindowEvents& events_;
  const X11Hints& hints_;
  QTextEdit* memo1_;  // Memo1: the note's text; a child, owned by this widget
  QWidget* memo2_;    // Memo2: the focus sink, never visible; a child, owned by this widget
  bool active_ = false;
};

}  // namespace driftleaf
