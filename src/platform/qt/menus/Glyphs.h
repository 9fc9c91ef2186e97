#pragma once
// The program's 18 menu glyphs, drawn as vectors on a 16 x 16 design grid, so that they are
// sharp at every size and device pixel ratio.
//   0 a new page: white page, blue circular arrow, red burst   9 a clipboard with a page
//   1 a fan of rainbow colours                                 10 a golden bell
//   2 a framed tile with a capital A                           11 a certificate with a red seal
//   3 a blue badge with a question mark                        12 a clipboard with a red tick
//   4 a yellow cross on a blue badge                           13 a tile with a pointer on a badge
//   5 a blue arrow bending back to the left                    14 a yellow sticky note
//   6 a red diagonal cross                                     15 a framed tile with a green plus
//   7 a pair of scissors                                       16 a blue frame, a square at its
//   8 two overlapping pages                                       lower left corner
//                                                              17 a blue letter e in a ring

#include <QPainter>
#include <QRectF>

namespace driftleaf {

inline constexpr int GlyphCount = 18;

// Draws glyph `index` (0 to GlyphCount - 1) scaled into `target`; any other index draws nothing.
void PaintGlyph(QPainter& painter, int index, const QRectF& target);

namespace glyphs {

// Each draws its picture on the 16 x 16 grid of the painter's current coordinates.
void NewPage(QPainter& p);
void ColourFan(QPainter& p);
void FontTile(QPainter& p);
void HelpBadge(QPainter& p);
void ExitBadge(QPainter& p);
void UndoArrow(QPainter& p);
void DeleteCross(QPainter& p);
void Scissors(QPainter& p);
void TwoPages(QPainter& p);
void ClipboardPage(QPainter& p);
void Bell(QPainter& p);
void Certificate(QPainter& p);
void ClipboardTick(QPainter& p);
void PointerTile(QPainter& p);
void StickyNote(QPainter& p);
void PlusTile(QPainter& p);
void SelectFrame(QPainter& p);
void AddressRing(QPainter& p);

// Shared pieces.
QPen Outline(const QColor& colour, qreal width = 1.0);
// A white page with its top right corner folded over, outlined.
void Page(QPainter& p, const QRectF& r, qreal fold);
// `count` lines of text, `step` apart, from y0 down.
void TextLines(QPainter& p, qreal x1, qreal x2, qreal y0, int count, qreal step,
               const QColor& colour);
// The raised square tile that glyphs 2, 13 and 15 sit on.
void Tile(QPainter& p);
// A round badge shaded from `light` to `dark`, outlined in `edge`.
void Badge(QPainter& p, const QPointF& centre, qreal radius, const QColor& light,
           const QColor& dark, const QColor& edge);
// A brown clipboard with its metal clip and a white sheet on it.
void Clipboard(QPainter& p);

}  // namespace glyphs
}  // namespace driftleaf
