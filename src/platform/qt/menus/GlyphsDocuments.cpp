// The glyphs that show paper: a new page, two pages, clipboards, a certificate, a sticky note.

#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>

#include <cmath>
#include <numbers>

#include "platform/qt/menus/Glyphs.h"

namespace driftleaf::glyphs {
namespace {

const QColor Ink(0x7C, 0x8C, 0xA4);

// A burst of `points` rays around the centre.
QPainterPath Burst(const QPointF& centre, qreal outer, qreal inner, int points) {
  QPainterPath star;
  for (int i = 0; i < points * 2; ++i) {
    // Even steps lie on the outer circle and odd ones on the inner, so 7 points make 14 corners,
    // about 25.7 degrees apart. The quarter turn taken off the angle puts the first ray straight
    // up: centre (12.2, 3.8) with outer radius 3.4 starts at (12.2, 0.4).
    const qreal radius = i % 2 == 0 ? outer : inner;
    const qreal angle = std::numbers::pi * i / points - std::numbers::pi / 2;
    const QPointF at = centre + QPointF(radius * std::cos(angle), radius * std::sin(angle));
    if (i == 0) {
      star.moveTo(at);
    } else {
      star.lineTo(at);
    }
  }
  star.closeSubpath();
  return star;
}

}  // namespace

void NewPage(QPainter& p) {
  Page(p, QRectF(2.5, 1.5, 10, 13), 3);
  // The circular arrow: three quarters of a ring with its head at the top.
  const QPointF centre(7.5, 9.5);
  const qreal radius = 3;
  QPainterPath ring;
  // Without this move, arcTo would first draw a line from the path's origin. Angles are in
  // degrees, anticlockwise from three o'clock: 200 + 250 = 450, which is 90, so the arc ends at
  // the top, at (7.5, 6.5).
  ring.arcMoveTo(QRectF(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius), 200);
  ring.arcTo(QRectF(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius), 200, 250);
  const QColor blue(0x1E, 0x5A, 0xC8);
  p.setPen(Outline(blue, 1.6));
  p.setBrush(Qt::NoBrush);
  p.drawPath(ring);
  const QPointF end = ring.currentPosition();
  // The head follows the arc's end point, but its direction is fixed, so another end angle needs
  // other offsets.
  const QPointF head[] = {end + QPointF(-2.2, -1.4), end + QPointF(1.4, -0.2),
                          end + QPointF(-0.8, 2.2)};
  p.setPen(Outline(blue, 0.8));
  p.setBrush(blue);
  p.drawPolygon(head, 3);
  // The red burst at the top right corner.
  p.setPen(Outline(QColor(0x9A, 0x10, 0x10), 0.7));
  p.setBrush(QColor(0xF0, 0x30, 0x20));
  p.drawPath(Burst(QPointF(12.2, 3.8), 3.4, 1.5, 7));
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0xFF, 0xE0, 0x40));
  p.drawEllipse(QPointF(12.2, 3.8), 0.9, 0.9);
}

void TwoPages(QPainter& p) {
  Page(p, QRectF(1.5, 1.5, 8, 10), 2.5);
  TextLines(p, 3, 7, 5.5, 3, 2, Ink);
  // The front page comes second, so that it covers the lower right of the rear one and the ends of
  // its text lines.
  Page(p, QRectF(6.5, 4.5, 8, 10), 2.5);
  TextLines(p, 8, 13, 8.5, 3, 2, Ink);
}

void ClipboardPage(QPainter& p) {
  Clipboard(p);
  TextLines(p, 5.8, 10.2, 7, 3, 2, Ink);
}

void ClipboardTick(QPainter& p) {
  Clipboard(p);
  QPainterPath tick;
  tick.moveTo(5.2, 9.2);
  tick.lineTo(7.4, 11.8);
  tick.lineTo(11.8, 5.6);
  // The wide dark stroke goes first; the red one then leaves (2.8 - 1.6) / 2 = 0.6 of it showing
  // on each side.
  p.setPen(Outline(QColor(0x8A, 0x08, 0x08), 2.8));
  p.setBrush(Qt::NoBrush);
  p.drawPath(tick);
  p.setPen(Outline(QColor(0xF0, 0x28, 0x20), 1.6));
  p.drawPath(tick);
}

void Certificate(QPainter& p) {
  const QRectF paper(1.5, 2.5, 13, 10);
  QLinearGradient cream(paper.topLeft(), paper.bottomRight());
  cream.setColorAt(0, QColor(0xFF, 0xFB, 0xE8));
  cream.setColorAt(1, QColor(0xF0, 0xE2, 0xB8));
  p.setPen(Outline(QColor(0x8C, 0x74, 0x40)));
  p.setBrush(cream);
  p.drawRect(paper);
  // The short last line ends at (3.5 + 11) / 2 = 7.25, clear of the seal, whose left edge is at
  // 11.8 - 2.8 = 9.
  TextLines(p, 3.5, 11, 5, 3, 2, QColor(0x9C, 0x88, 0x5C));
  // The seal with its two ribbon ends.
  const QColor ribbon(0xB0, 0x14, 0x14);
  p.setPen(Outline(QColor(0x6A, 0x08, 0x08), 0.7));
  p.setBrush(ribbon);
  const QPointF left[] = {{10.2, 11}, {9.2, 15.5}, {10.8, 14.6}, {11.6, 15.6}, {11.8, 11.4}};
  const QPointF right[] = {{12.2, 11.4}, {12.4, 15.6}, {13.2, 14.6}, {14.6, 15.4}, {13.6, 11}};
  p.drawPolygon(left, 5);
  p.drawPolygon(right, 5);
  // Drawn after the ribbons, so that the seal hides their upper ends.
  Badge(p, QPointF(11.8, 10.2), 2.8, QColor(0xFF, 0x70, 0x60), QColor(0xB0, 0x10, 0x10),
        QColor(0x6A, 0x08, 0x08));
}

void StickyNote(QPainter& p) {
  QPainterPath note;
  note.moveTo(1.5, 1.5);
  note.lineTo(14.5, 1.5);
  note.lineTo(14.5, 10.5);
  note.lineTo(10.5, 14.5);
  note.lineTo(1.5, 14.5);
  note.closeSubpath();
  QLinearGradient yellow(QPointF(1.5, 1.5), QPointF(14.5, 14.5));
  yellow.setColorAt(0, QColor(0xFF, 0xF6, 0x8C));
  yellow.setColorAt(1, QColor(0xF4, 0xD2, 0x30));
  p.setPen(Outline(QColor(0xA8, 0x88, 0x10)));
  p.setBrush(yellow);
  p.drawPath(note);
  QPainterPath curl;
  // The flap shares the note's cut edge, from (14.5, 10.5) to (10.5, 14.5), and is outlined with
  // the pen still set from the note.
  curl.moveTo(14.5, 10.5);
  curl.lineTo(10.5, 10.5);
  curl.lineTo(10.5, 14.5);
  curl.closeSubpath();
  p.setBrush(QColor(0xD8, 0xB0, 0x18));
  p.drawPath(curl);
  TextLines(p, 3.5, 12.5, 5, 3, 2.2, QColor(0xA0, 0x84, 0x30));
}

}  // namespace driftleaf::glyphs
