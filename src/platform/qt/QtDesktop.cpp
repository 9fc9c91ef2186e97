#include "platform/qt/QtDesktop.h"

#include <QApplication>
#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QInputEvent>
#include <QScreen>
#include <QWidget>

#include <cmath>

#include "platform/qt/QtNoteWindow.h"

namespace driftleaf {

// The filter sits on the application object and so sees the events of all its widgets. The
// application must therefore exist before a QtDesktop is made, as this is one of its members.
HeldModifiers::HeldModifiers() {
  QCoreApplication::instance()->installEventFilter(this);
}

bool HeldModifiers::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
      ctrl_ = static_cast<QInputEvent*>(event)->modifiers().testFlag(Qt::ControlModifier);
      break;
    default:
      break;
  }
  // The base class answers false, so the event goes on to its receiver; the filter only looks.
  return QObject::eventFilter(watched, event);
}

std::int32_t QtDesktop::screenWidth() const {
  return QGuiApplication::primaryScreen()->size().width();
}

std::int32_t QtDesktop::screenHeight() const {
  return QGuiApplication::primaryScreen()->size().height();
}

std::int32_t QtDesktop::pixelsPerInch() const {
  // Rounds to the nearest whole number, so 95.6 gives 96 where a plain cast would give 95.
  return static_cast<std::int32_t>(
      std::lround(QGuiApplication::primaryScreen()->logicalDotsPerInch()));
}

Point QtDesktop::cursorPos() const {
  const QPoint pos = QCursor::pos();
  return {pos.x(), pos.y()};
}

// Either source is enough: the last input event still counts when the key has just been let go,
// and the live query notices a Ctrl that no event here has carried.
bool QtDesktop::ctrlDown() const {
  return held_.ctrl() || QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ControlModifier);
}

void QtDesktop::restack(const std::vector<StackEntry>& batch) {
  for (const StackEntry& entry : batch) {
    auto* window = dynamic_cast<QtNoteWindow*>(entry.window);
    if (window == nullptr) {
      continue;
    }
    if (entry.insertAfter == HWND_TOPMOST) {
      window->setBand(StackBand::Above);
      window->raise();
    } else if (entry.insertAfter == HWND_NOTOPMOST) {
      // Out of the above band to the top of the ordinary windows; a window in another band
      // stays where it is.
      if (window->band() == StackBand::Above) {
        window->setBand(StackBand::Normal);
        window->raise();
      }
    } else {
      window->setBand(StackBand::Below);
      window->lower();
    }
  }
  // A dialog that shows stays above the notes: a note that starts ringing meanwhile goes to the
  // top of the above band, and the dialog goes back over it.
  if (QWidget* modal = QApplication::activeModalWidget(); modal != nullptr && modal->isVisible())
    modal->raise();
}

}  // namespace driftleaf
