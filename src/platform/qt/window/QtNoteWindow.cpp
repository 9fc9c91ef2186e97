#include "platform/qt/window/QtNoteWindow.h"

#include <QGuiApplication>
#include <QPalette>
#include <QScreen>
#include <QTextEdit>
#include <QWindow>

#include <algorithm>

#include "platform/qt/base/CallGuard.h"
#include "platform/qt/base/Colours.h"
#include "platform/qt/base/Cursors.h"
#include "platform/qt/window/DesktopPlacement.h"
#include "platform/qt/window/NoteWidget.h"
#include "platform/qt/window/StartMaps.h"
#include "platform/qt/x11/X11Display.h"

namespace driftleaf {

QtNoteWindow::QtNoteWindow(NoteWindowEvents& events, X11Display& x11, DesktopPlacement& placement,
                           FocusKeeper& focus, StartMaps& starts)
    : own_{x11.windows, 0, nullptr},
      widget_(std::make_unique<NoteWidget>(events, focus)),
      textControl_(widget_->textControl()),
      x11_(x11),
      placement_(placement),
      reports_(*this, placement, x11.windows),
      starts_(starts) {
  // The mouse is reported relative to the note's place, not to where a window manager may have
  // moved the window for a while (an unfolded note past the screen's edge): the fold-back test
  // and a drag then work from the place the program keeps. Where the desktop places windows
  // itself, the window's own position is the only one that matches the pointer.
  widget_->setOrigin(
      [this] { return placement_.placesWindowsItself() ? reports_.standsAt() : shownAt(); });
  textControl_.edit().setFocusPolicy(Qt::NoFocus);
  // A note asleep shows its text as an image, made anew after every change.
  textControl_.onChange([this, &events] {
    changedAsleep();
    guarded([&] { events.textChanged(); });
  });
  textControl_.onLooksChanged([this] { changedAsleep(); });
  widget_->onUndoKey([this] { textControl_.undo(); });
  widget_->onAskButtons([this] { return x11_.focus.pointerButtonsHeld(); });
  setColour(colour_);
}

QtNoteWindow::~QtNoteWindow() {
  if (mapWaits_)
    starts_.remove(this);
}

// Qt's window for the widget is a child of the QWindow that stands for the note's own window:
// the widget goes first, then that QWindow, then the X window.
QtNoteWindow::OwnWindow::~OwnWindow() {
  handle.reset();
  windows.destroy(id);
}

// The note's X window, made when the note is first mapped; the note sleeps in it until it is
// first reached.
void QtNoteWindow::makeWindow() {
  if (own_.id != 0)
    return;
  scale_ = ScaleAt(shownAt());
  own_.id = x11_.windows.make(*this, device(shownAt()), device(shownSize()));
  askedAt_ = shownAt();
  pictureStale_ = true;
}

// Qt's window covers the note window from now on: its picture goes.
void QtNoteWindow::awaken() {
  if (awake() || own_.id == 0)
    return;
  own_.handle = x11_.windows.embed(own_.id, *widget_);
  own_.handle->setScreen(ScreenAt(shownAt()));
  widget_->show();
  x11_.pictures.dropPicture(own_.id);
}

// The program's coordinates are logical pixels; the X server's are the device's.
void QtNoteWindow::placeReported(QPoint at, QSize size) {
  reports_.reported(LogicalPoint(at), size == device(shownSize()));
}

WId QtNoteWindow::contentWindow() {
  return widget_->winId();
}

bool QtNoteWindow::contentFocused() const {
  return widget_->windowHandle() != nullptr &&
         widget_->windowHandle() == QGuiApplication::focusWindow();
}

// The widget as Qt would paint it, into an image (Qt paints a widget that has no window of its
// own just as one that has), made the note window's background: the X server shows it wherever
// the window is exposed. A note too large for a picture is shown from the image instead.
void QtNoteWindow::paintAsleep() {
  if (awake() || own_.id == 0)
    return;
  // A hidden note is painted before its next map.
  pictureStale_ = !shown_;
  if (!shown_)
    return;
  const qreal ratio = ScaleAt(shownAt());
  QImage image(device(shownSize()), QImage::Format_RGB32);
  image.setDevicePixelRatio(ratio);
  widget_->render(&image);
  if (!x11_.pictures.showPicture(own_.id, image))
    x11_.pictures.putImage(own_.id, image);
}

void QtNoteWindow::changedAsleep() {
  if (own_.id != 0 && !awake())
    x11_.repaints.paintLater(own_.id);
}

// The behaviour decides; a note that closes leaves the screen.
void QtNoteWindow::closeAsked() {
  if (!guarded([this] { return widget_->close(); }, false) || !shown_)
    return;
  shown_ = false;
  x11_.windows.unmap(own_.id);
}

// The X server's pixels: a place by the screen it lies on, a size by the scale of the screen the
// note stands on.
QPoint QtNoteWindow::device(QPoint at) const {
  return DevicePoint(at);
}

QSize QtNoteWindow::device(QSize size) const {
  return (QSizeF(size) * ScaleAt(shownAt())).toSize();
}

// A note that comes onto a screen of another scale takes that screen's size in the X server's
// pixels, and is painted at its scale.
void QtNoteWindow::moveTo(QPoint at) {
  if (own_.id == 0)
    return;
  const qreal scale = ScaleAt(at);
  const bool rescaled = scale != scale_;
  scale_ = scale;
  x11_.windows.configure(own_.id, device(at),
                         rescaled ? std::optional(device(shownSize())) : std::nullopt);
  askedAt_ = at;
  if (rescaled) {
    if (own_.handle != nullptr) {
      own_.handle->setScreen(ScreenAt(at));
      // Qt keeps the widget's window at its old scale's pixels, its size in its own units being
      // unchanged: it is sized to the note window's again, and Qt reads its new size back from
      // the X server.
      x11_.windows.configure(widget_->winId(), std::nullopt, device(shownSize()));
    }
    changedAsleep();
  }
}

std::int32_t QtNoteWindow::left() const {
  return place_.x();
}
std::int32_t QtNoteWindow::top() const {
  return place_.y();
}
std::int32_t QtNoteWindow::width() const {
  return place_.width();
}
std::int32_t QtNoteWindow::height() const {
  return place_.height();
}

// A move by the program. On a desktop that places windows itself the window does not move,
// and its place stays as it is. A note shown away from its place moves from where it is shown.
void QtNoteWindow::setLeft(std::int32_t x) {
  if (placement_.placesWindowsItself() && visible())
    return;
  place_.moveLeft(shownLeft_ ? *shownLeft_ + x - place_.x() : x);
  shownLeft_.reset();
  reports_.changedByProgram();
  moveTo(shownAt());
}
void QtNoteWindow::setTop(std::int32_t y) {
  if (placement_.placesWindowsItself() && visible())
    return;
  place_.moveTop(shownTop_ ? *shownTop_ + y - place_.y() : y);
  shownTop_.reset();
  reports_.changedByProgram();
  moveTo(shownAt());
}
void QtNoteWindow::setWidth(std::int32_t w) {
  resize(w, place_.height());
}
void QtNoteWindow::setHeight(std::int32_t h) {
  resize(place_.width(), h);
}

QPoint QtNoteWindow::shownAt() const {
  return {shownLeft_.value_or(place_.x()), shownTop_.value_or(place_.y())};
}

// The note takes the place the window manager keeps the window at (ReportedPlace).
void QtNoteWindow::takePlace(QPoint at) {
  place_.moveTopLeft(at);
  shownLeft_.reset();
  shownTop_.reset();
  askedAt_ = at;
}

void QtNoteWindow::moveToShownAt() {
  moveTo(shownAt());
}

// The window is held to the desktop's size at most: a note of 10,000 lines fitted to its text
// would otherwise be a window over 100,000 pixels high (past what X11 can map, and a window
// buffer of hundreds of megabytes). A window that large shows no more of itself on the screens
// than one of the desktop's size.
QSize QtNoteWindow::shownSize() const {
  QSize largest(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  if (const QScreen* screen = QGuiApplication::primaryScreen())
    largest = screen->virtualSize();
  return {std::min(place_.width(), std::max(MinWidth, largest.width())),
          std::min(place_.height(), std::max(MinHeight, largest.height()))};
}

// Raised to the minimum. The size asked for is the note's, what the behaviour reads and the
// store keeps, also where the window shows less of it (shownSize). A window the window manager
// moved as it grew asks for its place again (ReportedPlace::resized).
void QtNoteWindow::resize(std::int32_t w, std::int32_t h) {
  place_.setSize(QSize(std::max(w, MinWidth), std::max(h, MinHeight)));
  reports_.changedByProgram();
  widget_->resize(shownSize());
  widget_->placeTextControl();
  if (own_.id != 0)
    x11_.windows.configure(own_.id, std::nullopt, device(shownSize()));
  changedAsleep();
  reports_.resized();
}

// The window's background and the text control's, which takes it through the palette's base colour.
void QtNoteWindow::setColour(Colour c) {
  colour_ = c;
  const QColor colour = toQColor(c);
  QPalette palette = widget_->palette();
  palette.setColor(QPalette::Window, colour);
  palette.setColor(QPalette::Base, colour);
  widget_->setPalette(palette);
  changedAsleep();
}

// A note whose place lies off every screen (a store from a larger screen, or one read at
// another scale) is shown at the nearest place on a screen; its place stays as it is until the
// program moves it. The window's states go with its map, so that the window manager places it
// in its band at once.
void QtNoteWindow::show() {
  if (visible())
    return;
  const QPoint reachable = NearestOnScreen(QRect(place_.topLeft(), shownSize()));
  shownLeft_ = reachable.x() != place_.x() ? std::optional<int>(reachable.x()) : std::nullopt;
  shownTop_ = reachable.y() != place_.y() ? std::optional<int>(reachable.y()) : std::nullopt;
  // A note window stays where it was last asked to stand while it is hidden, unless the window
  // manager had put it elsewhere: a thousand notes an undo shows again need no move each.
  if (askedAt_ != shownAt() || reports_.away())
    moveTo(shownAt());
  reports_.shown();
  shown_ = true;
  placement_.noteShown();
  if (starts_.open() && own_.id == 0) {
    mapWaits_ = true;
    starts_.add(this);
    return;
  }
  map();
}

void QtNoteWindow::makeAtStart() {
  makeWindow();
  paintAsleep();
}

void QtNoteWindow::mapAtStart() {
  mapWaits_ = false;
  map();
}

// The note's own window is mapped with its states (X11NoteWindows::map); the widget inside it
// stays shown.
void QtNoteWindow::map() {
  makeWindow();
  // An asleep note's picture is there before its map, so that the X server shows the note as soon
  // as the window manager maps it, whatever the program is busy with then.
  if (pictureStale_)
    paintAsleep();
  x11_.windows.map(own_.id, band_);
}

// An awake note is painted again once its window is on the screen, and only then: the note may
// have changed while it was hidden (it comes back selected after an undo), and what Qt painted
// into a window not on the screen would be shown by nobody.
void QtNoteWindow::mapped() {
  if (!shown_ || !awake() || widget_->updatesEnabled())
    return;
  widget_->setUpdatesEnabled(true);
  widget_->repaint();
}

void QtNoteWindow::hide() {
  if (!visible())
    return;
  shown_ = false;
  if (mapWaits_) {
    mapWaits_ = false;
    starts_.remove(this);
    return;
  }
  // Qt would go on painting the widget of a hidden note at every change, and send each picture to
  // a window that shows nothing (a deleted selection is painted unselected): the widget waits for
  // the window's next map instead.
  if (awake())
    widget_->setUpdatesEnabled(false);
  x11_.windows.unmap(own_.id);
}

// Qt hides the widget itself when a close request is granted (at the end of the session). The
// note's own window is shown while the note is, awake or asleep.
bool QtNoteWindow::visible() const {
  return shown_ && (!awake() || widget_->isVisible());
}

void QtNoteWindow::repaint() {
  widget_->update();
  changedAsleep();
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

// The text control takes the focus only from here: a click or a Tab while the note is not being
// edited must not give it a caret (and the caret's blink timer). Whether the note has the keyboard
// is asked of the X server: right after a menu of the note has closed Qt still counts the note as
// its active window and its focus window, also while another program has the focus (the menu's
// grab had the keyboard; Qt reports a loss of the focus 100 ms late), and a note that asked for
// no focus then ended its editing as soon as Qt reported the loss.
void QtNoteWindow::focusText() {
  widget_->touch();
  const WId focus = x11_.focus.inputFocus();
  const bool focused =
      focus != 0 && (focus == own_.id || (awake() && focus == widget_->internalWinId()));
  if (visible() && !mapWaits_ && !focused)
    x11_.focus.activate(own_.id);
  textControl_.edit().setFocusPolicy(Qt::StrongFocus);
  textControl_.edit().setFocus(Qt::OtherFocusReason);
}

void QtNoteWindow::focusSink() {
  widget_->focusSink().setFocus(Qt::OtherFocusReason);
  textControl_.edit().setFocusPolicy(Qt::NoFocus);
}

// Bands are the window manager's states, changed on the note's own X window. A hidden window
// takes its band with its next map.
void QtNoteWindow::setBand(StackBand band) {
  if (band == band_) {
    return;
  }
  band_ = band;
  if (visible() && !mapWaits_ && own_.id != 0)
    x11_.stacking.changeBand(own_.id, band);
}

// A mapped note is restacked as a pager asks the window manager (X11Stacking::restack), one not
// mapped by a request of its own.
void QtNoteWindow::raise() {
  if (mapWaits_) {
    starts_.toTop(this);
    return;
  }
  restackBeside(0, true);
}

void QtNoteWindow::lower() {
  if (mapWaits_) {
    starts_.toBottom(this);
    return;
  }
  restackBeside(0, false);
}

void QtNoteWindow::restackBeside(WId sibling, bool above) {
  // A window manager stacks a window in its band as it maps it: where a hidden note stands
  // among the unmapped windows is of no account.
  if (own_.id == 0 || (!visible() && x11_.stacking.windowManagerStacks()))
    return;
  const bool asked = visible() && (sibling == 0 ? x11_.stacking.restack(own_.id, above)
                                                : x11_.stacking.restack(own_.id, sibling, above));
  if (!asked)
    x11_.stacking.stack(own_.id, sibling, above);
}

WId QtNoteWindow::id() const {
  return own_.id;
}

}  // namespace driftleaf
