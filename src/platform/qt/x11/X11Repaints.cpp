#include "platform/qt/x11/X11Repaints.h"

#include <QBackingStore>
#include <QWidget>
#include <QWindow>

#include <xcb/xcb.h>

#include <utility>

#include "platform/qt/x11/NoteWindowNote.h"
#include "platform/qt/x11/X11NoteWindows.h"
#include "platform/qt/x11/X11Pictures.h"

namespace driftleaf {

void X11Repaints::paintLater(WId window) {
  if (window == 0)
    return;
  asleepToPaint_.insert(static_cast<std::uint32_t>(window));
  endOfTurn();
}

bool X11Repaints::exposed(const void* message) {
  return noteWindowExposed(message) || contentExposed(message);
}

// An asleep note's window shows its widget again (the X server has painted it already where the
// note has a picture); an awake one is covered by the widget's.
bool X11Repaints::noteWindowExposed(const void* message) {
  const auto* exposed = static_cast<const xcb_expose_event_t*>(message);
  NoteWindowNote* note = windows_.noteIn(exposed->window);
  if (note == nullptr)
    return false;
  if (!note->awake() && !pictures_.holds(exposed->window))
    paintLater(exposed->window);
  return true;
}

bool X11Repaints::contentExposed(const void* message) {
  const auto* exposed = static_cast<const xcb_expose_event_t*>(message);
  if (windows_.awakeWithContent(exposed->window) == nullptr)
    return false;
  exposes_.exposed(exposed->window, QRect(exposed->x, exposed->y, exposed->width, exposed->height));
  if (exposes_.holding())
    endOfTurn();
  return true;
}

void X11Repaints::endOfTurn() {
  if (posted_)
    return;
  posted_ = true;
  QMetaObject::invokeMethod(
      &posts_, [this] { showExposed(); }, Qt::QueuedConnection);
}

// The asleep notes changed in this turn are painted again; an awake note's exposed area is shown
// again from Qt's backing store. A window Qt does not count as shown on the screen is left alone;
// whatever waits to be painted in a window is painted and shown by the update Qt has pending for
// it (a note mapped again is painted whole as its map is read, QtNoteWindow::mapped).
void X11Repaints::showExposed() {
  posted_ = false;
  const std::unordered_set<std::uint32_t> asleep = std::exchange(asleepToPaint_, {});
  for (const std::uint32_t window : asleep) {
    if (NoteWindowNote* note = windows_.noteIn(window))
      note->paintAsleep();
  }
  for (const ExposeFold::Exposed& exposed : exposes_.take()) {
    QWidget* note = QWidget::find(exposed.window);
    QWindow* window = note != nullptr ? note->windowHandle() : nullptr;
    QBackingStore* store = note != nullptr ? note->backingStore() : nullptr;
    if (window == nullptr || store == nullptr || !window->isExposed())
      continue;
    QRegion area;
    for (const QRect& rect : exposed.area)
      area += LogicalArea(rect, window->devicePixelRatio());
    store->flush(area, window);
  }
}

}  // namespace driftleaf
