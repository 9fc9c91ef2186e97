/*
 * Maps a glyph number to its drawing function and supplies the shapes that several glyphs share.
 * PaintGlyph makes the 16 x 16 design grid fill the target, so the drawing functions work in grid
 * coordinates alone. The shared pieces leave their pen and brush set, so code that draws after
 * them has to set its own; PaintGlyph restores the painter at the end.
 */
#include "platform/qt/menus/Glyphs.h"

#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>

#include <array>

namespace driftleaf {

void PaintGlyph(QPainter& painter, int index, const QRectF& target) {
  using Paint = void (*)(QPainter&);
  // The position is the glyph's index, so the order must match the numbered list in the header.
  // With an entry too few the last pointer would be null and calling it would crash.
  static constexpr std::array<Paint, GlyphCount> Painters{
      glyphs::NewPage,       glyphs::ColourFan,     glyphs::FontTile,    glyphs::HelpBadge,
      glyphs::ExitBadge,     glyphs::UndoArrow,     glyphs::DeleteCross, glyphs::Scissors,
      glyphs::TwoPages,      glyphs::ClipboardPage, glyphs::Bell,        glyphs::Certificate,
      glyphs::ClipboardTick, glyphs::PointerTile,   glyphs::StickyNote,  glyphs::PlusTile,
      glyphs::SelectFrame,   glyphs::AddressRing,
  };
  if (index < 0 || index >= GlyphCount) {
    return;
  }
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, true);
  painter.translate(target.topLeft());
  // For a 32 x 32 target at (10, 20), grid point (8, 8) lands on (26, 36). A target that isn't
  // square stretches the glyph.
  painter.scale(target.width() / 16.0, target.height() / 16.0);
  Painters[static_cast<std::size_t>(index)](painter);
  painter.restore();
}

namespace glyphs {

QPen Outline(const QColor& colour, qreal width) {
  return QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

void Page(QPainter& p, const QRectF& r, qreal fold) {
  QPainterPath sheet;
  sheet.moveTo(r.left(), r.top());
  // With r from (2.5, 1.5) to (12.5, 14.5) and a fold of 3, the cut runs from (9.5, 1.5) to (12.5,
  // 4.5), and the flap's third corner is (9.5, 4.5).
  sheet.lineTo(r.right() - fold, r.top());
  sheet.lineTo(r.right(), r.top() + fold);
  sheet.lineTo(r.right(), r.bottom());
  sheet.lineTo(r.left(), r.bottom());
  sheet.closeSubpath();
  QLinearGradient paper(r.topLeft(), r.bottomRight());
  paper.setColorAt(0, QColor(0xFF, 0xFF, 0xFF));
  paper.setColorAt(1, QColor(0xE4, 0xE8, 0xEE));
  p.setPen(Outline(QColor(0x5E, 0x66, 0x72)));
  p.setBrush(paper);
  p.drawPath(sheet);
  QPainterPath corner;
  corner.moveTo(r.right() - fold, r.top());
  corner.lineTo(r.right() - fold, r.top() + fold);
  corner.lineTo(r.right(), r.top() + fold);
  corner.closeSubpath();
  p.setBrush(QColor(0xC8, 0xCE, 0xD8));
  p.drawPath(corner);
}

void TextLines(QPainter& p, qreal x1, qreal x2, qreal y0, int count, qreal step,
               const QColor& colour) {
  p.setPen(QPen(colour, 1.0, Qt::SolidLine, Qt::FlatCap));
  for (int i = 0; i < count; ++i) {
    const qreal y = y0 + i * step;
    // The last line stops halfway, like the end of a paragraph; a count of 1 gives just that half
    // line.
    p.drawLine(QPointF(x1, y), QPointF(i == count - 1 ? (x1 + x2) / 2 : x2, y));
  }
}

void Tile(QPainter& p) {
  const QRectF tile(1.5, 1.5, 13, 13);
  QLinearGradient face(tile.topLeft(), tile.bottomRight());
  face.setColorAt(0, QColor(0xFF, 0xFF, 0xFF));
  face.setColorAt(1, QColor(0xCF, 0xDB, 0xEC));
  p.setPen(Outline(QColor(0x4A, 0x5E, 0x7E)));
  p.setBrush(face);
  p.drawRoundedRect(tile, 1.5, 1.5);
}

void Badge(QPainter& p, const QPointF& centre, qreal radius, const QColor& light,
           const QColor& dark, const QColor& edge) {
  // The light spot sits up and left of the centre: for radius 6.8 at (8, 8) it is at (5.62, 5.28),
  // with full dark reached 9.52 away.
  QRadialGradient shade(centre - QPointF(radius * 0.35, radius * 0.4), radius * 1.4);
  shade.setColorAt(0, light);
  shade.setColorAt(1, dark);
  p.setPen(Outline(edge));
  p.setBrush(shade);
  p.drawEllipse(centre, radius, radius);
}

void Clipboard(QPainter& p) {
  const QRectF board(2.5, 2.5, 11, 13);
  QLinearGradient wood(board.topLeft(), board.bottomRight());
  wood.setColorAt(0, QColor(0xD6, 0xA0, 0x5A));
  wood.setColorAt(1, QColor(0x96, 0x60, 0x22));
  p.setPen(Outline(QColor(0x5A, 0x38, 0x10)));
  p.setBrush(wood);
  p.drawRoundedRect(board, 1.2, 1.2);
  p.setPen(Outline(QColor(0x8A, 0x8A, 0x8A)));
  p.setBrush(QColor(0xFF, 0xFF, 0xFF));
  p.drawRect(QRectF(4.5, 4.5, 7, 9.5));
  QLinearGradient metal(QPointF(5, 1), QPointF(11, 4));
  metal.setColorAt(0, QColor(0xF0, 0xF0, 0xF0));
  metal.setColorAt(1, QColor(0x9A, 0x9A, 0x9A));
  p.setPen(Outline(QColor(0x50, 0x50, 0x50)));
  p.setBrush(metal);
  // Drawn last, so that the clip covers the board's top edge.
  p.drawRoundedRect(QRectF(5.5, 1.0, 5, 3.5), 1, 1);
}

}  // namespace glyphs
}  // namespace driftleaf
