#include "platform/qt/NoteWidget.h"

#include <QCloseEvent>
#include <QEvent>
#include <QResizeEvent>
#include <QTextEdit>

#include <algorithm>

#include "platform/qt/CallGuard.h"
#include "platform/qt/X11Hints.h"

namespace driftleaf {
namespace {

// Memo2 lies this far left of the window, where it is never drawn.
constexpr int SinkLeft = -400;

}  // namespace

NoteWidget::NoteWidget(NoteWindowEvents& events, const X11Hints& hints)
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint),
      events_(events),
      hints_(hints),
      memo1_(new QTextEdit(this)),
      memo2_(new QWidget(this)) {
  setAttribute(Qt::WA_ShowWithoutActivating);
  setAutoFillBackground(true);
  setMinimumSize(NoteWindow::MinWidth, NoteWindow::MinHeight);
  setGeometry(0, 0, NoteWindow::MinWidth, NoteWindow::MinHeight);
  placeMemo1();

  // A plain widget draws no caret and runs no blink timer: with the focus here an idle note
  // costs nothing, and typed keys reach no text.
  memo2_->setGeometry(SinkLeft, 0, 100, 20);
  memo2_->setFocusPolicy(Qt::StrongFocus);
  memo2_->setAttribute(Qt::WA_InputMethodEnabled, false);
  memo2_->setContextMenuPolicy(Qt::NoContextMenu);
  memo2_->setFocus(Qt::OtherFocusReason);

  // The X window exists from here on (unmapped), so its state can be set before the first map.
  hints_.skipTaskbarAndPager(winId());
}

bool NoteWidget::event(QEvent* event) {
  if (event->type() == QEvent::WinIdChange) {
    hints_.skipTaskbarAndPager(winId());
  }
  return QWidget::event(event);
}

void NoteWidget::changeEvent(QEvent* event) {
  if (event->type() == QEvent::ActivationChange && isActiveWindow() != active_) {
    active_ = isActiveWindow();
    guarded([&] { events_.activationChanged(active_); });
  }
  QWidget::changeEvent(event);
}

// Alt+F4 and the window manager's close reach here; the behaviour decides.
void NoteWidget::closeEvent(QCloseEvent* event) {
  if (guarded([&] { return events_.closeRequested(); }, false)) {
    event->accept();
  } else {
    event->ignore();
  }
}

void NoteWidget::placeMemo1() {
  memo1_->setGeometry(TextInset, TextInset, std::max(1, width() - 2 * TextInset),
                      std::max(1, height() - 2 * TextInset));
}

void NoteWidget::resizeEvent(QResizeEvent* event) {
  placeMemo1();
  QWidget::resizeEvent(event);
}

}  // namespace driftleaf
