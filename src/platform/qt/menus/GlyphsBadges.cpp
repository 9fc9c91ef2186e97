// The round glyphs: the help and exit badges, the language tile, the address ring, the colour
// fan and the bell.

#include <QLinearGradient>
#include <QPainterPath>

#include <array>

#include "platform/qt/menus/Glyphs.h"

namespace driftleaf::glyphs {
namespace {

const QColor BadgeLight(0x8C, 0xC0, 0xFF);
const QColor BadgeDark(0x16, 0x48, 0xA8);
const QColor BadgeEdge(0x0E, 0x30, 0x78);

void BlueBadge(QPainter& p) {
  Badge(p, QPointF(8, 8), 6.8, BadgeLight, BadgeDark, BadgeEdge);
}

}  // namespace

void HelpBadge(QPainter& p) {
  BlueBadge(p);
  QPainterPath hook;
  hook.moveTo(5.7, 6.2);
  hook.cubicTo(5.7, 3.3, 10.4, 3.3, 10.3, 6.0);
  hook.cubicTo(10.2, 7.7, 8.0, 7.6, 8.0, 9.9);
  p.setPen(Outline(QColor(0xFF, 0xFF, 0xFF), 1.9));
  p.setBrush(Qt::NoBrush);
  p.drawPath(hook);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0xFF, 0xFF, 0xFF));
  p.drawEllipse(QPointF(8, 12.1), 1.15, 1.15);
}

void ExitBadge(QPainter& p) {
  BlueBadge(p);
  p.setPen(Outline(QColor(0x7A, 0x5A, 0x00), 3.0));
  p.drawLine(QPointF(5.3, 5.3), QPointF(10.7, 10.7));
  p.drawLine(QPointF(10.7, 5.3), QPointF(5.3, 10.7));
  p.setPen(Outline(QColor(0xFF, 0xDC, 0x28), 1.9));
  p.drawLine(QPointF(5.3, 5.3), QPointF(10.7, 10.7));
  p.drawLine(QPointF(10.7, 5.3), QPointF(5.3, 10.7));
}

void PointerTile(QPainter& p) {
  Tile(p);
  Badge(p, QPointF(8, 8), 5, QColor(0x9A, 0xE6, 0xA8), QColor(0x1C, 0x80, 0x48),
        QColor(0x10, 0x50, 0x2C));
  // The mouse pointer, its tip a little above and left of the badge's centre.
  const QPointF arrow[] = {{6.2, 4.4},   {6.2, 11.6}, {7.9, 10.0}, {9.2, 12.6},
                           {10.4, 12.0}, {9.1, 9.5},  {11.3, 9.3}};
  p.setPen(Outline(QColor(0x10, 0x10, 0x10), 0.8));
  p.setBrush(QColor(0xFF, 0xFF, 0xFF));
  p.drawPolygon(arrow, 7);
}

void AddressRing(QPainter& p) {
  const QColor blue(0x1E, 0x5A, 0xC8);
  p.setPen(Outline(blue, 1.3));
  p.setBrush(QColor(0xEE, 0xF4, 0xFF));
  p.drawEllipse(QPointF(8, 8), 6.6, 6.6);
  // The letter e: its bar, then the bowl around and open at the lower right.
  const QRectF bowl(5.1, 5.3, 5.8, 5.8);
  QPainterPath e;
  e.moveTo(bowl.left(), bowl.center().y());
  e.lineTo(bowl.right(), bowl.center().y());
  e.arcTo(bowl, 0, 305);
  p.setPen(Outline(blue, 1.7));
  p.setBrush(Qt::NoBrush);
  p.drawPath(e);
}

void ColourFan(QPainter& p) {
  static const std::array<QColor, 6> Blades{{
      {0xE8, 0x20, 0x20},
      {0xFF, 0x8C, 0x10},
      {0xFF, 0xE0, 0x20},
      {0x30, 0xB0, 0x38},
      {0x28, 0x60, 0xE0},
      {0x90, 0x38, 0xC8},
  }};
  // Six blades from a pivot at the lower left, from upright (red) to flat (violet).
  const QPointF pivot(2.5, 13.5);
  const qreal radius = 12;
  const QRectF circle(pivot.x() - radius, pivot.y() - radius, 2 * radius, 2 * radius);
  constexpr int Step = 15 * 16;  // a blade's angle, in sixteenths of a degree
  p.setPen(Outline(QColor(0x40, 0x40, 0x40), 0.6));
  for (std::size_t i = 0; i < Blades.size(); ++i) {
    p.setBrush(Blades[i]);
    p.drawPie(circle, 90 * 16 - static_cast<int>(i + 1) * Step, Step);
  }
  p.setBrush(QColor(0x50, 0x50, 0x50));
  p.drawEllipse(pivot, 1.2, 1.2);
}

void Bell(QPainter& p) {
  QPainterPath body;
  body.moveTo(2.8, 12.2);
  body.cubicTo(4.6, 10.6, 3.8, 3.6, 8, 3.2);
  body.cubicTo(12.2, 3.6, 11.4, 10.6, 13.2, 12.2);
  body.closeSubpath();
  QLinearGradient gold(QPointF(3, 0), QPointF(13, 0));
  gold.setColorAt(0, QColor(0xFF, 0xEC, 0x8C));
  gold.setColorAt(0.45, QColor(0xF0, 0xB8, 0x10));
  gold.setColorAt(1, QColor(0xA0, 0x6C, 0x00));
  const QColor edge(0x70, 0x4A, 0x00);
  p.setPen(Outline(edge, 0.9));
  p.setBrush(QColor(0xD8, 0x9C, 0x00));
  p.drawEllipse(QPointF(8, 14), 1.4, 1.4);  // the clapper, below the rim
  p.setBrush(gold);
  p.drawPath(body);
  p.drawRoundedRect(QRectF(2.2, 11.4, 11.6, 1.8), 0.9, 0.9);
  p.drawEllipse(QPointF(8, 2.2), 1.1, 1.1);
}

}  // namespace driftleaf::glyphs
