#pragma once
// A glyph as a QIcon that draws its vectors at whatever size and pixel ratio it is asked for.

#include <QIcon>
#include <QImage>
#include <QSize>

namespace driftleaf {

// The icon of glyph `index`. The disabled mode shows it in grey and faded.
QIcon GlyphIcon(int index);

// The glyph drawn into a transparent image of `size` device pixels.
QImage RenderGlyph(int index, const QSize& size, QIcon::Mode mode = QIcon::Normal);

}  // namespace driftleaf
