#include "platform/qt/text/Fonts.h"

#include <QByteArray>
#include <QFontMetricsF>
#include <QRawFont>
#include <QString>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace driftleaf {
namespace {

// Used for a zero height: 11 points at 96 dpi.
constexpr int DefaultPixelSize = 15;

// A face's size that is independent of rounding, used to read its proportions.
constexpr int ProbePixelSize = 100;

// Hand-edited stores may hold any height; sizes beyond this are clamped.
constexpr std::int64_t MaxPixelSize = 4096;

int clampedPixels(std::int64_t pixels) {
  return static_cast<int>(std::clamp<std::int64_t>(pixels, 1, MaxPixelSize));
}

unsigned bigEndian16(const QByteArray& table, int offset) {
  return (static_cast<unsigned>(static_cast<unsigned char>(table[offset])) << 8) |
         static_cast<unsigned>(static_cast<unsigned char>(table[offset + 1]));
}

// The em, in pixels, of the face `font` resolves to, for a full cell of `cellHeight` pixels.
int emForCellHeight(QFont font, int cellHeight) {
  font.setPixelSize(ProbePixelSize);
  const QRawFont raw = QRawFont::fromFont(font);
  const QByteArray os2 = raw.isValid() ? raw.fontTable("OS/2") : QByteArray();
  constexpr int WinAscentOffset = 74;  // usWinAscent, then usWinDescent
  double cellPerEm = 0;
  if (os2.size() >= WinAscentOffset + 4 && raw.unitsPerEm() > 0) {
    const unsigned cellUnits = bigEndian16(os2, WinAscentOffset) + bigEndian16(os2, 76);
    cellPerEm = cellUnits / raw.unitsPerEm();
  }
  if (cellPerEm <= 0) {
    const QFontMetricsF metrics(font);
    cellPerEm = (metrics.ascent() + metrics.descent()) / ProbePixelSize;
  }
  if (cellPerEm <= 0) {
    return cellHeight;
  }
  return std::max(1, static_cast<int>(std::lround(cellHeight / cellPerEm)));
}

}  // namespace

QFont toQFont(const FontSpec& stored) {
  QFont font(QString::fromUtf8(stored.name.data(), static_cast<qsizetype>(stored.name.size())));
  font.setBold((stored.style & StyleBold) != 0);
  font.setItalic((stored.style & StyleItalic) != 0);
  font.setUnderline((stored.style & StyleUnderline) != 0);
  font.setStrikeOut((stored.style & StyleStrikeOut) != 0);
  const std::int64_t height = stored.height;
  if (height < 0) {
    font.setPixelSize(clampedPixels(-height));
  } else if (height > 0) {
    font.setPixelSize(emForCellHeight(font, clampedPixels(height)));
  } else {
    font.setPixelSize(DefaultPixelSize);
  }
  return font;
}

}  // namespace driftleaf
