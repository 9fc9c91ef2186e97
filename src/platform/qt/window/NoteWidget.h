#pragma once
// The Qt widget of a note window, filling the note's own X window once the note is awake,
// holding the text control (the text edit, 3 px inside on every side) and the focus sink (the focus
// sink, outside the window's area). It reports Qt's events to the note's event sink.

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QPoint>
#include <QRect>

#include <QTimer>
#include <QWidget>
#include <functional>
#include <optional>

#include "platform/NoteWindow.h"
#include "platform/qt/text/NoteTextEdit.h"

namespace driftleaf {

class FocusKeeper;

class NoteWidget final : public QWidget {
 public:
  static constexpr int TextInset = NoteWindow::TextInset;

  NoteWidget(NoteWindowEvents& events, FocusKeeper& focus);

  NoteTextEdit& textControl() { return *textControl_; }
  QWidget& focusSink() { return *focusSink_; }

  // Keeps the text control 3 px inside every edge; a hidden widget gets no resize event until it is
  // shown, so the window calls this after every size change it makes.
  void placeTextControl();

  // While on, the text control goes on learning where the pointer is after it has left the note
  // (also over other programs' windows), without a pointer grab: the pointer is polled.
  void followPointer(bool on);

  // The program gives the note the focus: its activation counts as the user's.
  void touch();

  // Where the window's own coordinates start on the screen: the note's place as the program set
  // it, which `origin` gives; the window's present position while none is given.
  void setOrigin(std::function<QPoint()> origin) { origin_ = std::move(origin); }
  QPoint origin() const { return origin_ ? origin_() : geometry().topLeft(); }
  // Where the note stands on the screen, in the coordinates of the pointer's position. The widget
  // fills the note's own window, and its geometry is that window's inside (0, 0, w, h).
  QRect onScreen() const { return {origin(), size()}; }

  // Asks the window system whether a mouse button is held, when Qt counts one held (none: Qt's
  // count is taken as it is).
  void onAskButtons(std::function<bool()> held) { buttonsHeld_ = std::move(held); }

  // What the text control's undo key does.
  void onUndoKey(std::function<void()> undo) { undo_ = std::move(undo); }

 protected:
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void changeEvent(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  NoteWindowEvents& events_;
  FocusKeeper& focus_;
  NoteTextEdit* textControl_;  // the text control: the note's text; a child, owned by this widget
  QWidget* focusSink_;         // the focus sink: never visible; a child, owned by this widget
  bool active_ = false;
  bool touched_ = false;  // a button or a key reached the note, or the program focused it
  // Following the pointer for the text control's capture.
  QTimer pointerPoll_;
  std::optional<QPoint>
      lastPointer_;  // where the behaviour last heard the pointer is on the text control
  void pollPointer();
  bool buttonsDown() const;
  std::function<bool()> buttonsHeld_;
  void reportTextMove(QPoint global);
  // The pointer came onto the window: the part under it hears a move.
  void pointerArrived();
  // The pointer left the window: the text hears it outside, wherever the pointer reads.
  void pointerLeft();
  QPoint windowPoint(QPoint global) const;
  QPoint textPoint(QPoint global) const;
  // True when the event is the text control's to handle as a text control (it has the keyboard
  // focus: edit mode); otherwise the behaviour alone sees the mouse on the text.
  bool textEditing() const;
  bool keyFilter(QEvent* event);
  bool sinkKeyFilter(QEvent* event);
  void contextMenuRequest(QContextMenuEvent::Reason reason);
  // A button or a key reached the note: what a later loss of the focus is judged by.
  void buttonReached();
  void keyReached(const QKeyEvent& key);
  // The behaviour hears of a loss of the activation that was held, unless the note has it again.
  void reportHeldLoss();
  static bool isMenuRequestKey(const QKeyEvent& event);
  std::function<void()> undo_;
  std::function<QPoint()> origin_;
};

}  // namespace driftleaf
