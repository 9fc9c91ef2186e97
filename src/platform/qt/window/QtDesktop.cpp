/*
 * Answers questions about the primary screen, the pointer and Ctrl from Qt, and carries out
 * batches of stacking requests on the note windows. A batch of two or more goes first to
 * `restackChanges`, which plans the moves against the window manager's present order. What that
 * pass can't place comes back to `restack`, which handles it one window at a time. `HeldModifiers`
 * watches the application's input events beside this, so that `ctrlDown` can also answer for the
 * event in hand.
 */
#include "platform/qt/window/QtDesktop.h"

#include <QApplication>
#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QInputEvent>
#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <unordered_set>

#include "platform/qt/window/QtNoteWindow.h"
#include "platform/qt/x11/X11Connection.h"
#include "platform/qt/x11/X11Stacking.h"
#include "platform/rules/StackPlan.h"

namespace driftleaf {

HeldModifiers::HeldModifiers() {
  // A filter on the application object sees the events of its widgets and windows; the application
  // must exist before this object is made.
  QCoreApplication::instance()->installEventFilter(this);
}

bool HeldModifiers::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
      // The five types listed are all `QInputEvent`s, which makes the static cast valid; a new
      // case must be one too.
      ctrl_ = static_cast<QInputEvent*>(event)->modifiers().testFlag(Qt::ControlModifier);
      break;
    default:
      break;
  }
  return QObject::eventFilter(watched, event);
}

std::int32_t QtDesktop::screenWidth() const {
  return QGuiApplication::primaryScreen()->size().width();
}

std::int32_t QtDesktop::screenHeight() const {
  return QGuiApplication::primaryScreen()->size().height();
}

std::int32_t QtDesktop::pixelsPerInch() const {
  // Rounded, since a cast alone would cut 95.6 to 95 instead of giving 96.
  return static_cast<std::int32_t>(
      std::lround(QGuiApplication::primaryScreen()->logicalDotsPerInch()));
}

Point QtDesktop::cursorPos() const {
  const QPoint pos = QCursor::pos();
  return {pos.x(), pos.y()};
}

bool QtDesktop::ctrlDown() const {
  // Either source is enough: a Ctrl let go just after the click still counts through the event's
  // modifiers.
  return held_.ctrl() || QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ControlModifier);
}

void QtDesktop::restack(const std::vector<StackEntry>& batch) {
  std::optional<std::vector<StackEntry>> left;
  if (batch.size() > 1)
    left = restackChanges(batch);
  // No value means the whole batch is still to do; an empty list means that nothing is.
  for (const StackEntry& entry : left ? *left : batch) {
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

std::optional<std::vector<StackEntry>> QtDesktop::restackChanges(
    const std::vector<StackEntry>& batch) {
  const std::optional<std::vector<WId>> stacking = stacking_.clientStacking();
  if (!stacking)
    return std::nullopt;
  std::unordered_map<std::uint32_t, QtNoteWindow*> mapped;
  std::vector<StackRequest> requests;
  for (const StackEntry& entry : batch) {
    auto* window = dynamic_cast<QtNoteWindow*>(entry.window);
    // A hidden window is kept out of the plan and so ends up among the entries given back.
    if (window != nullptr && window->visible()) {
      const auto id = static_cast<std::uint32_t>(window->id());
      mapped[id] = window;
      requests.push_back({id, entry.insertAfter == HWND_TOPMOST     ? StackRequest::Top
                              : entry.insertAfter == HWND_NOTOPMOST ? StackRequest::NotTopmost
                                                                    : StackRequest::Bottom});
    }
  }
  // The window manager's order, each window in the band it was last asked for: a change still
  // on its way to the window manager is made again.
  std::vector<StackedWindow> current;
  for (const WId listed : *stacking) {
    const auto found = mapped.find(static_cast<std::uint32_t>(listed));
    if (found != mapped.end())
      current.push_back({found->first, found->second->band()});
  }
  const auto rank = [](const StackedWindow& w) {
    return w.band == StackBand::Below ? 0 : w.band == StackBand::Normal ? 1 : 2;
  };
  // The sort is stable, so windows of one band keep the window manager's order: A (above), B
  // (below), C (normal), D (below) become B, D, C, A.
  std::stable_sort(
      current.begin(), current.end(),
      [&](const StackedWindow& a, const StackedWindow& b) { return rank(a) < rank(b); });
  for (const StackMove& move : PlanRestack(current, requests)) {
    // `at` finds every id that comes from the plan's input, as both lists are filled from
    // `mapped`.
    QtNoteWindow& window = *mapped.at(move.id);
    if (move.bandChanges)
      window.setBand(move.band);
    // With a sibling the window goes next to it; without one it goes to the top or the bottom.
    if (move.sibling) {
      window.restackBeside(*move.sibling, move.above);
    } else if (move.above) {
      window.raise();
    } else {
      window.lower();
    }
  }
  connection_.flush();
  // Built from `current`, not `mapped`: a visible note without an X window yet has id 0, is not in
  // the window manager's list, and must go back to `restack`.
  std::unordered_set<std::uint32_t> listed;
  for (const StackedWindow& w : current)
    listed.insert(w.id);
  std::vector<StackEntry> left;
  for (const StackEntry& entry : batch) {
    auto* window = dynamic_cast<QtNoteWindow*>(entry.window);
    if (window == nullptr || !listed.contains(static_cast<std::uint32_t>(window->id())))
      left.push_back(entry);
  }
  return left;
}

}  // namespace driftleaf
