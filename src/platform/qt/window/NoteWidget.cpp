#include "platform/qt/window/NoteWidget.h"

#include <QCloseEvent>
#include <QCursor>
#include <QEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMouseEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QWindow>

#include <algorithm>

#include "platform/qt/base/CallGuard.h"
#include "platform/qt/base/Colours.h"
#include "platform/qt/text/Keys.h"
#include "platform/qt/window/FocusKeeper.h"

namespace driftleaf {
namespace {

// The focus sink lies this far left of the window, where it is never drawn.
constexpr int SinkLeft = -400;

// How often the pointer is asked for while the text control follows it: about a frame.
constexpr int PointerPollMs = 15;

MouseButton toButton(Qt::MouseButton button) {
  switch (button) {
    case Qt::RightButton:
      return MouseButton::Right;
    case Qt::MiddleButton:
      return MouseButton::Middle;
    default:
      return MouseButton::Left;
  }
}

// Draws as the behaviour's canvas asks: a rectangle's inside filled, its outline dotted (every
// other pixel), right and bottom exclusive.
class PainterCanvas final : public Canvas {
 public:
  explicit PainterCanvas(QPainter& painter) : painter_(painter) {}
  void dottedRectangle(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom,
                       Colour pen, Colour fill) override {
    if (right - left < 1 || bottom - top < 1)
      return;
    painter_.fillRect(QRect(QPoint(left, top), QPoint(right - 1, bottom - 1)), toQColor(fill));
    painter_.setPen(toQColor(pen));
    int step = 0;
    const auto dot = [&](int x, int y) {
      if (step++ % 2 == 0)
        painter_.drawPoint(x, y);
    };
    for (int x = left; x < right; ++x)
      dot(x, top);
    for (int y = top + 1; y < bottom; ++y)
      dot(right - 1, y);
    for (int x = right - 2; x >= left; --x)
      dot(x, bottom - 1);
    for (int y = bottom - 2; y > top; --y)
      dot(left, y);
  }

 private:
  QPainter& painter_;
};

}  // namespace

NoteWidget::NoteWidget(NoteWindowEvents& events, FocusKeeper& focus)
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint),
      events_(events),
      focus_(focus),
      textControl_(new NoteTextEdit(this)),
      focusSink_(new QWidget(this)) {
  setAttribute(Qt::WA_ShowWithoutActivating);
  setAutoFillBackground(true);
  setMinimumSize(NoteWindow::MinWidth, NoteWindow::MinHeight);
  setGeometry(0, 0, NoteWindow::MinWidth, NoteWindow::MinHeight);
  placeTextControl();

  // A plain widget draws no caret and runs no blink timer: with the focus here an idle note
  // costs nothing, and typed keys reach no text.
  focusSink_->setGeometry(SinkLeft, 0, 100, 20);
  focusSink_->setFocusPolicy(Qt::StrongFocus);
  focusSink_->setAttribute(Qt::WA_InputMethodEnabled, false);
  focusSink_->installEventFilter(this);
  focusSink_->setFocus(Qt::OtherFocusReason);

  // Moves without a button reach the margin and the text.
  setMouseTracking(true);
  textControl_->viewport()->setMouseTracking(true);
  textControl_->viewport()->installEventFilter(this);
  textControl_->installEventFilter(this);
  pointerPoll_.setInterval(PointerPollMs);
  connect(&pointerPoll_, &QTimer::timeout, this, [this] { pollPointer(); });
}

bool NoteWidget::event(QEvent* event) {
  if (event->type() == QEvent::Enter) {
    pointerArrived();
  } else if (event->type() == QEvent::Leave) {
    pointerLeft();
  }
  return QWidget::event(event);
}

void NoteWidget::touch() {
  touched_ = true;
}

// Some window managers (icewm among them) give the focus to every window they map. At start
// the stored notes would then be activated one after another, and every activation brings its
// note to the front of the note list: the store's order would change at every start. An
// activation is therefore reported only once the user has touched the note (a button or a key)
// or the program has given it the focus; losing the activation is reported unless the loss is
// one the user did not cause (FocusKeeper), which is reported once the user has moved away.
void NoteWidget::changeEvent(QEvent* event) {
  if (event->type() == QEvent::ActivationChange) {
    if (isActiveWindow())
      focus_.noteRegained(*this);
    if (isActiveWindow() != active_ &&
        (isActiveWindow() || !focus_.holdNoteLoss(*this, [this] { reportHeldLoss(); }))) {
      active_ = isActiveWindow();
      if (!active_ || touched_)
        guarded([&] { active_ ? events_.activated() : events_.deactivated(); });
    }
  }
  QWidget::changeEvent(event);
}

void NoteWidget::reportHeldLoss() {
  if (!active_ || isActiveWindow())
    return;
  active_ = false;
  guarded([&] { events_.deactivated(); });
}

void NoteWidget::buttonReached() {
  touched_ = true;
  focus_.buttonOnNote(*this);
}

// Ctrl and Shift go with clicks on notes.
void NoteWidget::keyReached(const QKeyEvent& key) {
  touched_ = true;
  if (key.key() != Qt::Key_Control && key.key() != Qt::Key_Shift)
    focus_.keyOnNote();
}

// Alt+F4 and the window manager's close reach here; the behaviour decides.
void NoteWidget::closeEvent(QCloseEvent* event) {
  if (guarded([&] { return events_.mayClose(); }, false)) {
    event->accept();
  } else {
    event->ignore();
  }
}

// A moving window's mouse events can be older than its last move, and their window coordinates
// then belong to the old place. The pointer's screen position does not: window and the text control
// coordinates are taken from it and the origin: the place the behaviour itself set.
QPoint NoteWidget::windowPoint(QPoint global) const {
  return global - origin();
}

QPoint NoteWidget::textPoint(QPoint global) const {
  return windowPoint(global) - QPoint(TextInset, TextInset);
}

bool NoteWidget::textEditing() const {
  return textControl_->hasFocus();
}

// The mouse on the text, in the text control's coordinates (its viewport is the text control's
// whole area: no frame, no margin, no scroll bars).
bool NoteWidget::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::ContextMenu &&
      (watched == textControl_ || watched == textControl_->viewport() || watched == focusSink_)) {
    contextMenuRequest(static_cast<QContextMenuEvent*>(event)->reason());
    return true;
  }
  if (watched == textControl_) {
    return keyFilter(event);
  }
  if (watched == focusSink_) {
    return sinkKeyFilter(event);
  }
  if (watched != textControl_->viewport()) {
    return QWidget::eventFilter(watched, event);
  }
  switch (event->type()) {
    case QEvent::MouseButtonDblClick:
      // Only the left button double-clicks; a second quick press of another button is a press
      // of its own (it opens the note's menu again).
      if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        buttonReached();
        guarded([&] { events_.textDoubleClick(); });
        return true;
      }
      [[fallthrough]];
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseMove: {
      const auto* mouse = static_cast<QMouseEvent*>(event);
      const QPoint at = textPoint(mouse->globalPosition().toPoint());
      if (event->type() == QEvent::MouseMove) {
        reportTextMove(mouse->globalPosition().toPoint());
      } else if (event->type() != QEvent::MouseButtonRelease) {
        buttonReached();
        guarded([&] { events_.textMouseDown(toButton(mouse->button()), at.x(), at.y()); });
      } else {
        focus_.buttonOnNote(*this);
        guarded([&] { events_.textMouseUp(toButton(mouse->button()), at.x(), at.y()); });
      }
      // Outside edit mode the text control neither places a caret nor selects. The other
      // buttons open the note's menus and nothing else: the middle one would paste the X
      // selection.
      return !textEditing() ||
             (event->type() != QEvent::MouseMove && mouse->button() != Qt::LeftButton);
    }
    case QEvent::Leave:
      if (pointerPoll_.isActive())
        pollPointer();
      break;
    default:
      break;
  }
  return QWidget::eventFilter(watched, event);
}

// The keys of the text control (it has them only in edit mode): the key down, then its character,
// then the control's own handling of what is left; a handler that clears the key keeps it from the
// control. The control's many-step undo and its redo keys are replaced by the one step.
bool NoteWidget::keyFilter(QEvent* event) {
  if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease)
    return false;
  auto* keyEvent = static_cast<QKeyEvent*>(event);
  if (event->type() == QEvent::KeyPress)
    keyReached(*keyEvent);
  if (isMenuRequestKey(*keyEvent)) {
    if (event->type() == QEvent::KeyPress)
      contextMenuRequest(QContextMenuEvent::Keyboard);
    return true;
  }
  std::uint16_t key = toKeyCode(*keyEvent);
  const ShiftState shift = toShiftState(keyEvent->modifiers());
  if (event->type() == QEvent::KeyRelease) {
    guarded([&] { events_.textKeyUp(key, shift); });
    return false;
  }
  guarded([&] { events_.textKeyDown(key, shift); });
  if (key == 0 || !textEditing())
    return true;
  const QString text = keyEvent->text();
  if (text.size() == 1 && text[0].unicode() < 0x80 && text[0].unicode() != 0) {
    char character = static_cast<char>(text[0].unicode());
    guarded([&] { events_.textKeyPress(character); });
    if (character == 0)
      return true;
  }
  if (keyEvent->matches(QKeySequence::Undo)) {
    guarded([&] { undo_(); });
    return true;
  }
  return keyEvent->matches(QKeySequence::Redo);
}

// Shift+F10 asks for the context menu as the Menu key does; Qt turns only the Menu key into a
// context-menu event.
bool NoteWidget::isMenuRequestKey(const QKeyEvent& event) {
  return event.key() == Qt::Key_F10 && event.modifiers() == Qt::ShiftModifier;
}

// Only a request from the keyboard is one: Qt follows a right-button press with a context-menu
// event of its own, and the press has already opened the note's menu.
void NoteWidget::contextMenuRequest(QContextMenuEvent::Reason reason) {
  if (reason != QContextMenuEvent::Keyboard || buttonsDown())
    return;
  touched_ = true;
  bool handled = false;
  if (textEditing()) {
    guarded([&] { events_.textContextMenu(handled); });
  } else {
    guarded([&] { events_.sinkContextMenu(handled); });
  }
}

// The focus sink's keys (outside edit mode): each key down is reported and goes no further.
bool NoteWidget::sinkKeyFilter(QEvent* event) {
  if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease)
    return false;
  auto* keyEvent = static_cast<QKeyEvent*>(event);
  if (event->type() != QEvent::KeyPress)
    return true;
  keyReached(*keyEvent);
  if (isMenuRequestKey(*keyEvent)) {
    contextMenuRequest(QContextMenuEvent::Keyboard);
    return true;
  }
  std::uint16_t key = toKeyCode(*keyEvent);
  guarded([&] { events_.sinkKeyDown(key, toShiftState(keyEvent->modifiers())); });
  return true;
}

void NoteWidget::reportTextMove(QPoint global) {
  lastPointer_ = global;
  const QPoint at = textPoint(global);
  guarded([&] { events_.textMouseMove(at.x(), at.y()); });
}

// Qt delivers a move only where the pointer is not where Qt last saw it, and on X11 it sees the
// pointer only over the program's own windows. A pointer that left the note for the desktop or
// another program's window and comes back to the pixel it left from brings the note an Enter and
// no move; a quick glide whose moves are merged into their last one does the same. The system
// reports a move whenever the pointer arrives over a window, so the arrival is reported as a move
// of the part under the pointer, at the place the pointer has now.
void NoteWidget::pointerArrived() {
  // While a button is down the press's own grab brings every move.
  if (buttonsDown())
    return;
  const QPoint global = QCursor::pos();
  const QPoint at = windowPoint(global);
  if (textControl_->geometry().contains(at)) {
    reportTextMove(global);
  } else if (rect().contains(at)) {
    guarded([&] { events_.marginMouseMove(at.x(), at.y()); });
  }
}

// The pointer left the window for another window or the bare desktop. Under XWayland the
// pointer's position stops changing while it is over something that is not an X window (the
// desktop's background, a Wayland program's window): asked then, it still reads as the last
// place inside the note. A pointer that has left the window is off the note wherever it reads,
// so the text hears it just outside the window's corner.
void NoteWidget::pointerLeft() {
  if (!pointerPoll_.isActive() || buttonsDown())
    return;
  QPoint global = QCursor::pos();
  if (onScreen().contains(global))
    global = origin() - QPoint(1, 1);
  reportTextMove(global);
}

// The first poll reports wherever the pointer is: the pointer may have left the text between
// the move that started the following and the start itself, and that position must not count as
// one the behaviour has already seen.
void NoteWidget::followPointer(bool on) {
  if (on == pointerPoll_.isActive())
    return;
  if (on) {
    lastPointer_.reset();
    pointerPoll_.start();
  } else {
    pointerPoll_.stop();
  }
}

// Qt learns of a button's release only when it reaches one of the program's windows. A menu
// closed by a press into another program's window lets go of the pointer before the release,
// which that window gets: Qt then counts the button down until the next release it sees, and a
// note open on hover never heard the pointer again (it stayed open for good, and the store kept
// it at its open size). What Qt counts down is asked of the X server.
bool NoteWidget::buttonsDown() const {
  if (QGuiApplication::mouseButtons() == Qt::NoButton)
    return false;
  return !buttonsHeld_ || buttonsHeld_();
}

void NoteWidget::pollPointer() {
  // While a button is down the press's own grab brings every move and the release; the pointer
  // read now may already be past a release still waiting to be handled.
  if (buttonsDown())
    return;
  const QPoint global = QCursor::pos();
  if (global == lastPointer_)
    return;
  reportTextMove(global);
}

// The margin: only there does the window itself get the mouse.
void NoteWidget::mousePressEvent(QMouseEvent* event) {
  buttonReached();
  const QPoint at = windowPoint(event->globalPosition().toPoint());
  followPointer(false);
  guarded([&] { events_.marginMouseDown(toButton(event->button()), at.x(), at.y()); });
}

void NoteWidget::mouseMoveEvent(QMouseEvent* event) {
  const QPoint at = windowPoint(event->globalPosition().toPoint());
  guarded([&] { events_.marginMouseMove(at.x(), at.y()); });
}

void NoteWidget::mouseReleaseEvent(QMouseEvent* event) {
  focus_.buttonOnNote(*this);
  const QPoint at = windowPoint(event->globalPosition().toPoint());
  guarded([&] { events_.marginMouseUp(toButton(event->button()), at.x(), at.y()); });
}

void NoteWidget::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  PainterCanvas canvas(painter);
  guarded([&] { events_.paint(canvas); });
}

void NoteWidget::placeTextControl() {
  textControl_->setGeometry(TextInset, TextInset, std::max(1, width() - NoteWindow::TextMargins),
                            std::max(1, height() - NoteWindow::TextMargins));
}

void NoteWidget::resizeEvent(QResizeEvent* event) {
  placeTextControl();
  QWidget::resizeEvent(event);
}

}  // namespace driftleaf
