// The glyphs made of strokes: the font and plus tiles, the undo arrow, the delete cross, the
// scissors and the selection frame.

#include <QLinearGradient>
#include <QPainterPath>

#include "platform/qt/menus/Glyphs.h"

namespace driftleaf::glyphs {

void FontTile(QPainter& p) {
  Tile(p);
  QPainterPath letter;
  letter.moveTo(4.6, 12.4);
  letter.lineTo(8, 3.6);
  letter.lineTo(11.4, 12.4);
  const QColor ink(0x14, 0x24, 0x68);
  p.setPen(Outline(ink, 1.8));
  // Tile leaves its gradient brush set, and drawPath fills even an open path, so without this the
  // letter would become a filled triangle.
  p.setBrush(Qt::NoBrush);
  p.drawPath(letter);
  p.setPen(Outline(ink, 1.4));
  p.drawLine(QPointF(6.0, 9.4), QPointF(10.0, 9.4));
}

void PlusTile(QPainter& p) {
  Tile(p);
  QPainterPath plus;
  plus.addRect(QRectF(6.5, 3.5, 3, 9));
  plus.addRect(QRectF(3.5, 6.5, 9, 3));
  // The bars overlap in the middle. Winding fill keeps that square solid, where the odd-even rule
  // would leave a hole, and simplified() merges the two into one outline without inner edges.
  plus.setFillRule(Qt::WindingFill);
  p.setPen(Outline(QColor(0x14, 0x62, 0x28), 0.9));
  p.setBrush(QColor(0x34, 0xB0, 0x48));
  p.drawPath(plus.simplified());
}

void UndoArrow(QPainter& p) {
  QPainterPath shaft;
  shaft.moveTo(12.6, 13.6);
  shaft.cubicTo(14.2, 8.6, 11.4, 5.6, 6.0, 5.6);
  const QPointF head[] = {{1.4, 5.6}, {6.4, 1.6}, {6.4, 9.6}};
  const QColor dark(0x0E, 0x34, 0x7C);
  const QColor blue(0x3A, 0x80, 0xE0);
  p.setBrush(Qt::NoBrush);
  p.setPen(Outline(dark, 3.6));
  p.drawPath(shaft);
  p.setPen(Outline(dark, 1.0));
  p.setBrush(blue);
  p.drawPolygon(head, 3);
  p.setBrush(Qt::NoBrush);
  // Painted over the head, so that the blue shaft runs into it instead of stopping at its dark
  // back edge. The flat cap ends the stroke at x = 6, inside the head.
  p.setPen(QPen(blue, 2.0, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin));
  p.drawPath(shaft);
}

void DeleteCross(QPainter& p) {
  const QLineF strokes[] = {{3.2, 3.2, 12.8, 12.8}, {12.8, 3.2, 3.2, 12.8}};
  // Both dark strokes come before both red ones; if each were finished in turn, the second one's
  // dark rim would cut across the first.
  p.setPen(Outline(QColor(0x84, 0x0C, 0x0C), 3.8));
  p.drawLines(strokes, 2);
  p.setPen(Outline(QColor(0xEC, 0x34, 0x2C), 2.2));
  p.drawLines(strokes, 2);
}

void Scissors(QPainter& p) {
  // Two blades crossing at the pivot, pointing up.
  const QPointF left[] = {{6.4, 10.4}, {9.8, 1.2}, {10.6, 1.8}, {7.6, 10.8}};
  // The mirror image of the other blade about x = 8: 6.4 becomes 9.6 and 9.8 becomes 6.2.
  const QPointF right[] = {{9.6, 10.4}, {6.2, 1.2}, {5.4, 1.8}, {8.4, 10.8}};
  QLinearGradient steel(QPointF(5, 0), QPointF(11, 0));
  steel.setColorAt(0, QColor(0xF4, 0xF4, 0xF4));
  steel.setColorAt(1, QColor(0xA0, 0xA4, 0xAC));
  p.setPen(Outline(QColor(0x4C, 0x50, 0x58), 0.8));
  p.setBrush(steel);
  p.drawPolygon(left, 4);
  p.drawPolygon(right, 4);
  // The handles: two rings below.
  p.setPen(Outline(QColor(0xC0, 0x18, 0x18), 1.5));
  p.setBrush(Qt::NoBrush);
  p.drawEllipse(QPointF(5.0, 12.6), 2.2, 2.2);
  p.drawEllipse(QPointF(11.0, 12.6), 2.2, 2.2);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0x30, 0x30, 0x30));
  p.drawEllipse(QPointF(8, 6.6), 0.8, 0.8);
}

void SelectFrame(QPainter& p) {
  const QColor blue(0x1E, 0x5A, 0xC8);
  p.setPen(QPen(blue, 1.6, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
  p.setBrush(QColor(0xE6, 0xEE, 0xFC));
  p.drawRect(QRectF(4.0, 1.8, 10.2, 10.2));
  p.setPen(Outline(QColor(0x0E, 0x30, 0x78), 0.8));
  p.setBrush(blue);
  // The square is centred on the frame's lower left corner, (4.0, 12.0), and covers it.
  p.drawRect(QRectF(1.6, 9.6, 4.8, 4.8));
}

}  // namespace driftleaf::glyphs
