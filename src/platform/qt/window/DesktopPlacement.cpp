/*
 * Detects a desktop that overrides the places asked for, finds reachable places for windows, and
 * converts points between logical and X server pixels. The detection rests on one flag that only
 * ever turns true, set by the constructor or by the first dishonoured place. The conversions keep
 * no state: they pick the nearest screen, then scale the point's offset from that screen's corner.
 */
#include "platform/qt/window/DesktopPlacement.h"

#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>

#include <algorithm>
#include <cstdio>
#include <limits>

namespace driftleaf {
namespace {

// The text of the notice: what the user sees, what is kept, and what to do about it.
constexpr const char* NoticeText =
    "This desktop places Driftleaf's notes itself (as some Wayland desktops do with X11 "
    "programs), so they cannot be moved by their text and may not stand at their places.\n\n"
    "Their places are kept as they were: on a desktop that lets programs place their windows "
    "(an X11 session), every note comes back where you left it.";

bool onSomeScreen(const QRect& place) {
  const auto screens = QGuiApplication::screens();
  return std::ranges::any_of(screens,
                             [&](const QScreen* s) { return s->geometry().intersects(place); });
}

bool whollyOnSomeScreen(const QRect& place) {
  const auto screens = QGuiApplication::screens();
  return std::ranges::any_of(screens,
                             [&](const QScreen* s) { return s->geometry().contains(place); });
}

// The position nearest to `from` at which [position, position + length) lies within
// [low, low + room); the low end when it does not fit.
int clampInto(int from, int length, int low, int room) {
  // With low 0 and room 1920, a length of 300 at 1900 moves to 1620; a length of 2000 gives -80,
  // which max raises to 0.
  return std::max(low, std::min(from, low + room - length));
}

}  // namespace

DesktopPlacement::DesktopPlacement(bool placesItself) : placesItself_(placesItself) {}
DesktopPlacement::~DesktopPlacement() = default;

void DesktopPlacement::windowPlaced(const QRect& asked, QPoint actual) {
  if (placesItself_ || asked.topLeft() == actual || !whollyOnSomeScreen(asked))
    return;
  placesItself_ = true;
  showNotice();
}

void DesktopPlacement::noteShown() {
  // A notice the user has closed is still held by notice_, so later notes do not bring it back.
  if (placesItself_ && notice_ == nullptr)
    showNotice();
}

void DesktopPlacement::showNotice() {
  std::fprintf(stderr, "driftleaf: %s\n", NoticeText);
  auto* box = new QMessageBox(QMessageBox::Information, QStringLiteral("Driftleaf"),
                              QString::fromUtf8(NoticeText), QMessageBox::Ok);
  box->setModal(false);
  notice_.reset(box);
  box->show();
}

QPoint NearestOnScreen(const QRect& place) {
  // Even a partial overlap keeps the place as it is, panels included; only a place off every
  // screen is moved.
  if (onSomeScreen(place))
    return place.topLeft();
  QPoint nearest = place.topLeft();
  long best = std::numeric_limits<long>::max();
  for (const QScreen* screen : QGuiApplication::screens()) {
    const QRect free = screen->availableGeometry();
    const QPoint at(clampInto(place.x(), place.width(), free.x(), free.width()),
                    clampInto(place.y(), place.height(), free.y(), free.height()));
    const QPoint d = at - place.topLeft();
    // Widened before multiplying: an offset of 50000 squares to 2.5 billion, more than a 32-bit
    // int holds.
    const long distance = static_cast<long>(d.x()) * d.x() + static_cast<long>(d.y()) * d.y();
    if (distance < best) {
      best = distance;
      nearest = at;
    }
  }
  return nearest;
}

namespace {

long SquaredDistance(const QRect& area, QPoint p) {
  // QRect's right() is the last column inside: for an area from 0 with width 1920 it is 1919, so x
  // 1919 gives 0 and 1925 gives 6.
  const long dx = p.x() < area.left() ? area.left() - p.x() : std::max(0, p.x() - area.right());
  const long dy = p.y() < area.top() ? area.top() - p.y() : std::max(0, p.y() - area.bottom());
  return dx * dx + dy * dy;
}

// The screen's area in the X server's pixels: its corner stays, its size is scaled.
QRect DeviceArea(const QScreen& screen) {
  const QRect area = screen.geometry();
  // A 1920 by 1080 screen with factor 2 covers 3840 by 2160 here.
  return {area.topLeft(), (QSizeF(area.size()) * screen.devicePixelRatio()).toSize()};
}

template <typename AreaOf>
QScreen* NearestScreen(QPoint p, AreaOf areaOf) {
  QScreen* nearest = nullptr;
  long best = std::numeric_limits<long>::max();
  for (QScreen* screen : QGuiApplication::screens()) {
    const long distance = SquaredDistance(areaOf(*screen), p);
    // On equal distances the screen listed first wins; without screens the result stays null,
    // which callers must handle.
    if (distance < best) {
      best = distance;
      nearest = screen;
    }
  }
  return nearest;
}

}  // namespace

QScreen* ScreenAt(QPoint logical) {
  return NearestScreen(logical, [](const QScreen& s) { return s.geometry(); });
}

qreal ScaleAt(QPoint logical) {
  const QScreen* screen = ScreenAt(logical);
  return screen != nullptr ? screen->devicePixelRatio() : 1.0;
}

QPoint DevicePoint(QPoint logical) {
  const QScreen* screen = ScreenAt(logical);
  if (screen == nullptr)
    return logical;
  const QPoint corner = screen->geometry().topLeft();
  // With the corner at (1920, 0) and factor 1.5, (2020, 100) has the offset (100, 100), scaled to
  // (150, 150), and becomes (2070, 150).
  return corner + (QPointF(logical - corner) * screen->devicePixelRatio()).toPoint();
}

QPoint LogicalPoint(QPoint device) {
  // The search must use the scaled areas: on a 1920 wide screen at 0 with factor 2, device x 3000
  // lies inside, though beyond its logical geometry.
  const QScreen* screen = NearestScreen(device, DeviceArea);
  if (screen == nullptr)
    return device;
  const QPoint corner = screen->geometry().topLeft();
  // Rounding can lose a pixel on the way back: at factor 2, device offset 3 becomes logical 2,
  // which DevicePoint turns into 4.
  return corner + (QPointF(device - corner) / screen->devicePixelRatio()).toPoint();
}

}  // namespace driftleaf
