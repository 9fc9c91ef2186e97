// The 18 menu glyphs: each draws a picture of its own at every size, and the disabled mode
// draws it grey and faded.

#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QPixmap>

#include <set>

#include <gtest/gtest.h>

#include "platform/qt/menus/GlyphIcon.h"
#include "platform/qt/menus/Glyphs.h"

namespace driftleaf {
namespace {

struct Coverage {
  double covered = 0;  // share of pixels with any cover
  std::size_t colours = 0;
};

Coverage measure(const QImage& image) {
  int covered = 0;
  std::set<QRgb> colours;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const QRgb c = image.pixel(x, y);
      if (qAlpha(c) > 0x20) {
        ++covered;
        colours.insert(qRgb(qRed(c) & 0xF0, qGreen(c) & 0xF0, qBlue(c) & 0xF0));
      }
    }
  }
  return {covered * 1.0 / (image.width() * image.height()), colours.size()};
}

TEST(GlyphsTest, EveryGlyphDrawsAColouredPictureAtSixteenAndThirtyTwoPixels) {
  for (const int size : {16, 32}) {
    for (int i = 0; i < GlyphCount; ++i) {
      SCOPED_TRACE(::testing::Message() << "glyph " << i << " at " << size);
      const Coverage c = measure(RenderGlyph(i, QSize(size, size)));
      EXPECT_GT(c.covered, 0.15);
      EXPECT_LT(c.covered, 0.98);  // a picture, not a filled square
      EXPECT_GE(c.colours, 3u);
    }
  }
}

TEST(GlyphsTest, NoTwoGlyphsLookAlike) {
  std::vector<QImage> images;
  for (int i = 0; i < GlyphCount; ++i)
    images.push_back(RenderGlyph(i, QSize(16, 16)));
  for (int a = 0; a < GlyphCount; ++a) {
    for (int b = a + 1; b < GlyphCount; ++b) {
      int differing = 0;
      for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
          differing += images[a].pixel(x, y) != images[b].pixel(x, y) ? 1 : 0;
      EXPECT_GT(differing, 30) << "glyphs " << a << " and " << b;
    }
  }
}

TEST(GlyphsTest, IndexesOutsideTheListDrawNothing) {
  for (const int i : {-1, GlyphCount, 100})
    EXPECT_EQ(measure(RenderGlyph(i, QSize(16, 16))).covered, 0) << i;
}

TEST(GlyphsTest, AHiDpiRenditionIsDrawnAtItsOwnResolution) {
  // Drawn at 32 pixels from the vectors, not the 16-pixel picture scaled up: the edges of the
  // larger one are sharper, so it has more pixels that are fully covered per unit of area.
  for (int i = 0; i < GlyphCount; ++i) {
    const QImage small = RenderGlyph(i, QSize(16, 16));
    const QImage large = RenderGlyph(i, QSize(32, 32));
    const QImage scaled = small.scaled(32, 32, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    EXPECT_NE(large, scaled) << "glyph " << i;
    QPixmap pixmap = GlyphIcon(i).pixmap(QSize(16, 16), 2.0);
    EXPECT_EQ(pixmap.size(), QSize(32, 32)) << "glyph " << i;
  }
}

TEST(GlyphsTest, TheDisabledModeIsGreyAndFainter) {
  for (int i = 0; i < GlyphCount; ++i) {
    SCOPED_TRACE(i);
    const QImage normal = RenderGlyph(i, QSize(16, 16));
    const QImage faded = GlyphIcon(i).pixmap(QSize(16, 16), QIcon::Disabled).toImage();
    ASSERT_EQ(faded.size(), QSize(16, 16));
    int alphaNormal = 0, alphaFaded = 0;
    for (int y = 0; y < 16; ++y) {
      for (int x = 0; x < 16; ++x) {
        const QRgb c = faded.pixel(x, y);
        if (qAlpha(c) > 0) {
          EXPECT_TRUE(qRed(c) == qGreen(c) && qGreen(c) == qBlue(c)) << x << "," << y;
        }
        alphaNormal += qAlpha(normal.pixel(x, y));
        alphaFaded += qAlpha(c);
      }
    }
    EXPECT_LT(alphaFaded, alphaNormal / 2);
    EXPECT_GT(alphaFaded, 0);
  }
}

}  // namespace
}  // namespace driftleaf
