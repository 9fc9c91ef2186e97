#include "platform/qt/QtNoteWindow.h"

#include <QGuiApplication>
#include <QPalette>
#include <QScreen>
#include <QTextEdit>
#include <QWindow>

#include <algorithm>

#include "platform/qt/CallGuard.h"
#include "platform/qt/Colours.h"
#include "platform/qt/Cursors.h"
#include "platform/qt/MapQueue.h"
#include "platform/qt/NoteWidget.h"
#include "platform/qt/X11Hints.h"

namespace driftleaf {

QtNoteWindow::QtNoteWindow(NoteWindowEvents& events, const X11Hints& hints, MapQueue* maps)
    : widget_(std::make_unique<NoteWidget>(events, hints)),
      memo1_(widget_->memo1()),
      hints_(hints),
      maps_(maps) {
  memo1_.edit().setFocusPolicy(Qt::NoFocus);
  memo1_.onChange([&events] { guarded([&] { events.memo1Change(); }); });
  widget_->onUndoKey([this] { memo1_.undo(); });
  setColour(colour_);
}

QtNoteWindow::~QtNoteWindow() {
  if (mapPending_)
    maps_->remove(*this);
}

std::int32_t QtNoteWindow::left() const {
  return widget_->x();
}
std::int32_t QtNoteWindow::top() const {
  return widget_->y();
}
std::int32_t QtNoteWindow::width() const {
  return widget_->width();
}
std::int32_t QtNoteWindow::height() const {
  return widget_->height();
}

void QtNoteWindow::setLeft(std::int32_t x) {
  widget_->move(x, widget_->y());
}
void QtNoteWindow::setTop(std::int32_t y) {
  widget_->move(widget_->x(), y);
}
void QtNoteWindow::setWidth(std::int32_t w) {
  resize(w, widget_->height());
}
void QtNoteWindow::setHeight(std::int32_t h) {
  resize(widget_->width(), h);
}

// Raised to the minimum, and held to the desktop's size at most, as the system holds a window
// it is asked to make larger than its screens: a note of 10,000 lines fitted to its text would
// otherwise be a window over 100,000 pixels high (past what X11 can map, and a window buffer of
// hundreds of megabytes).
void QtNoteWindow::resize(std::int32_t w, std::int32_t h) {
  QSize largest(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  if (const QScreen* screen = QGuiApplication::primaryScreen())
    largest = screen->virtualSize();
  widget_->resize(std::clamp(w, MinWidth, std::max(MinWidth, largest.width())),
                  std::clamp(h, MinHeight, std::max(MinHeight, largest.height())));
  widget_->placeMemo1();
}

// The window's background and Memo1's, which takes it through the palette's base colour.
void QtNoteWindow::setColour(Colour c) {
  colour_ = c;
  const QColor colour = toQColor(c);
  QPalette palette = widget_->palette();
  palette.setColor(QPalette::Window, colour);
  palette.setColor(QPalette::Base, colour);
  widget_->setPalette(palette);
}

// The window's states go with its map, so that the window manager places it in its band at
// once.
void QtNoteWindow::show() {
  if (widget_->isVisible() || mapPending_)
    return;
  if (maps_ != nullptr) {
    mapPending_ = true;
    maps_->add(*this);
    return;
  }
  mapNow();
}

void QtNoteWindow::mapNow() {
  mapPending_ = false;
  hints_.setStateBeforeMap(widget_->winId(), band_);
  widget_->show();
}

void QtNoteWindow::hide() {
  if (mapPending_) {
    mapPending_ = false;
    maps_->remove(*this);
    return;
  }
  widget_->hide();
}
bool QtNoteWindow::visible() const {
  return mapPending_ || widget_->isVisible();
}

void QtNoteWindow::repaint() {
  widget_->update();
}

void QtNoteWindow::setCursor(CursorShape shape) {
  widget_->setCursor(toQCursor(shape));
}

// X11 has no capture without a button held that leaves other programs their clicks, so the
// text's capture is kept by following the pointer (NoteWidget), and the window's is the
// implicit grab of the button press that starts a margin drag.
void QtNoteWindow::setCapture(Capture target) {
  widget_->followPointer(target == Capture::Text);
}

void QtNoteWindow::releaseCapture() {
  widget_->followPointer(false);
}

// Memo1 takes the focus only from here: a click or a Tab while the note is not being edited
// must not give it a caret (and the caret's blink timer).
void QtNoteWindow::focusText() {
  if (mapPending_)
    maps_->mapAll();
  widget_->touch();
  if (widget_->isVisible() && !widget_->isActiveWindow()) {
    widget_->activateWindow();
  }
  memo1_.edit().setFocusPolicy(Qt::StrongFocus);
  memo1_.edit().setFocus(Qt::OtherFocusReason);
}

void QtNoteWindow::focusSink() {
  widget_->memo2().setFocus(Qt::OtherFocusReason);
  memo1_.edit().setFocusPolicy(Qt::NoFocus);
}

// Bands are the window manager's states, changed on the X window and never through Qt's window
// flags: QWidget::setWindowFlags destroys and re-creates the X window (a flicker, a new id, the
// skip-taskbar state lost), and a QWindow's changed flags make Qt re-create it at its next map.
// A hidden window takes its band with its next map.
void QtNoteWindow::setBand(StackBand band) {
  if (band == band_) {
    return;
  }
  band_ = band;
  if (widget_->isVisible())
    hints_.changeBand(widget_->winId(), band);
}

void QtNoteWindow::raise() {
  if (mapPending_) {
    maps_->stack(*this, band_ == StackBand::Above ? StackRequest::Top : StackRequest::NotTopmost);
    return;
  }
  if (!widget_->isVisible() || !hints_.restack(widget_->winId(), true))
    widget_->raise();
}
void QtNoteWindow::restackBeside(WId sibling, bool above) {
  if (!hints_.restack(widget_->winId(), sibling, above))
    above ? widget_->raise() : widget_->lower();
}

WId QtNoteWindow::id() const {
  return widget_->winId();
}

void QtNoteWindow::lower() {
  if (mapPending_) {
    maps_->stack(*this, StackRequest::Bottom);
    return;
  }
  if (!widget_->isVisible() || !hints_.restack(widget_->winId(), false))
    widget_->lower();
}

}  // namespace driftleaf
