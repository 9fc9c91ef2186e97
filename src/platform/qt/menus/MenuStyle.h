#pragma once
// The look of every menu of the program: a glyph column shaded from white at its left edge to
// silver (0xC0C0C0) at its right edge, the caption, the key label at the right, a tick for a
// checked item, and a light highlight with a dark frame on the item under the pointer. It is a
// proxy over Fusion, so menus look the same on every desktop.

#include <QColor>
#include <QProxyStyle>

namespace driftleaf {

class MenuStyle final : public QProxyStyle {
 public:
  // Sizes in device-independent pixels.
  static constexpr int GlyphSize = 16;
  static constexpr int GutterWidth = 24;  // the glyph column
  static constexpr int TextGap = 8;       // gutter to caption
  static constexpr int KeyGap = 24;       // caption column to key column
  static constexpr int RightPad = 20;     // room for the submenu arrow
  static constexpr int MinItemHeight = 22;
  static constexpr int SeparatorHeight = 7;

  static QColor gutterLeft() { return QColor(0xFF, 0xFF, 0xFF); }
  static QColor gutterRight() { return QColor(0xC0, 0xC0, 0xC0); }  // the icon-column colour
  static QColor background() { return QColor(0xFA, 0xFA, 0xFA); }
  static QColor highlight() { return QColor(0xC1, 0xD2, 0xEE); }
  static QColor highlightFrame() { return QColor(0x31, 0x6A, 0xC5); }
  static QColor frame() { return QColor(0x80, 0x80, 0x80); }
  static QColor text() { return QColor(0x00, 0x00, 0x00); }
  static QColor disabledText() { return QColor(0x8D, 0x8D, 0x8D); }

  MenuStyle();

  void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                   const QWidget* widget) const override;
  void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override;
  QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                         const QWidget* widget) const override;
  int pixelMetric(PixelMetric metric, const QStyleOption* option,
                  const QWidget* widget) const override;
  int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                QStyleHintReturn* returnData) const override;
};

}  // namespace driftleaf
