#pragma once
// A note's font as stored, as a Qt font.

#include <QFont>

#include "platform/Types.h"

namespace driftleaf {

// The family by name (the font configuration picks the nearest installed face), the size from
// the stored height and the style bits. The character set has no counterpart here.
//   height < 0: the character height, the font's em, in pixels;
//   height > 0: the full cell height; the em is height * unitsPerEm / (winAscent + winDescent)
//               from the font's OS/2 table;
//   height = 0: the default size.
QFont toQFont(const FontSpec& stored);

}  // namespace driftleaf
