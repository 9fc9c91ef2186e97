/*
 * Turns a glyph number into a QIcon that paints its vectors on demand. Painting in a mode other
 * than disabled goes straight to PaintGlyph, while pixmaps and the disabled look go through
 * RenderGlyph, which draws into an image and fades it when disabled. The index is the engine's
 * whole state, so a clone needs nothing else.
 */
#include "platform/qt/menus/GlyphIcon.h"

#include <QIconEngine>
#include <QPainter>
#include <QPixmap>

#include "platform/qt/menus/Glyphs.h"

namespace driftleaf {
namespace {

// Grey from the colour's lightness, lightened and at 40 % of its cover.
void fade(QImage& image) {
  for (int y = 0; y < image.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < image.width(); ++x) {
      const QRgb c = qUnpremultiply(line[x]);
      // Black becomes 96 and white 96 + 159 = 255, so dark strokes turn mid-grey. An opaque alpha
      // of 255 becomes 102.
      const int grey = 96 + qGray(c) * 5 / 8;
      line[x] = qPremultiply(qRgba(grey, grey, grey, qAlpha(c) * 2 / 5));
    }
  }
}

class GlyphEngine final : public QIconEngine {
 public:
  explicit GlyphEngine(int index) : index_(index) {}

  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State) override {
    if (mode != QIcon::Disabled) {
      PaintGlyph(*painter, index_, rect);
      return;
    }
    const qreal ratio = painter->device() != nullptr ? painter->device()->devicePixelRatioF() : 1;
    // Fading needs pixels, so the glyph is rendered at device resolution first: a 16 x 16
    // rectangle at ratio 2 gives a 32 x 32 image.
    QImage image = RenderGlyph(index_, rect.size() * ratio, mode);
    image.setDevicePixelRatio(ratio);
    painter->drawImage(rect, image);
  }

  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State) override {
    return QPixmap::fromImage(RenderGlyph(index_, size, mode));
  }

  // Drawn at the device pixels asked for (`size` counts them already), so that a high-density
  // screen gets a sharp glyph.
  QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State, qreal scale) override {
    QImage image = RenderGlyph(index_, size, mode);
    image.setDevicePixelRatio(scale);
    return QPixmap::fromImage(image);
  }

  QIconEngine* clone() const override { return new GlyphEngine(index_); }

  QString key() const override { return QStringLiteral("driftleaf-glyph"); }

 private:
  int index_;
};

}  // namespace

QIcon GlyphIcon(int index) {
  // QIcon takes ownership of the engine.
  return QIcon(new GlyphEngine(index));
}

QImage RenderGlyph(int index, const QSize& size, QIcon::Mode mode) {
  QImage image(size, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  {
    // The block ends the painter before fade writes to the image's pixels.
    QPainter painter(&image);
    PaintGlyph(painter, index, QRectF(QPointF(0, 0), QSizeF(size)));
  }
  if (mode == QIcon::Disabled) {
    fade(image);
  }
  return image;
}

}  // namespace driftleaf
