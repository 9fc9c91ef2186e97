/*
 * Draws popup menus with a shaded glyph column at the left and leaves other elements to the Fusion
 * style. sizeFromContents measures an item; drawControl then paints the items and the empty area,
 * and drawPrimitive the panel and its frame. Measuring and painting use the same column constants,
 * so a change to the layout in one has to be made in the other too. The one-pixel panel width from
 * pixelMetric is the room the frame is drawn in. Nothing is stored between calls.
 */
#include "platform/qt/menus/MenuStyle.h"

#include <QFontMetrics>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QStyleFactory>
#include <QStyleOptionMenuItem>

#include <algorithm>

namespace driftleaf {
namespace {

// The glyph column of a rectangle of the menu, shaded across its width.
void paintGutter(QPainter& p, const QRect& area) {
  const QRectF gutter(area.left(), area.top(), MenuStyle::GutterWidth, area.height());
  QLinearGradient shade(gutter.topLeft(), gutter.topRight());
  shade.setColorAt(0, MenuStyle::gutterLeft());
  shade.setColorAt(1, MenuStyle::gutterRight());
  p.fillRect(gutter, shade);
}

QRect glyphBox(const QRect& item) {
  // The integer division drops a half pixel: with 9 pixels to spare the glyph gets 4 above and 5
  // below.
  const int y = item.top() + (item.height() - MenuStyle::GlyphSize) / 2;
  const int x = item.left() + (MenuStyle::GutterWidth - MenuStyle::GlyphSize) / 2;
  return {x, y, MenuStyle::GlyphSize, MenuStyle::GlyphSize};
}

// A tick, drawn with the pen's colour inside the box.
void paintTick(QPainter& p, const QRectF& box, const QColor& colour) {
  QPainterPath tick;
  // In a 10 x 10 box at the origin the tick runs through (2.2, 5.2), (4.2, 7.2) and (7.8, 3.0).
  tick.moveTo(box.left() + box.width() * 0.22, box.top() + box.height() * 0.52);
  tick.lineTo(box.left() + box.width() * 0.42, box.top() + box.height() * 0.72);
  tick.lineTo(box.left() + box.width() * 0.78, box.top() + box.height() * 0.30);
  p.setPen(QPen(colour, 1.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.setBrush(Qt::NoBrush);
  p.drawPath(tick);
}

// The submenu arrow at the right edge.
void paintArrow(QPainter& p, const QRect& item, const QColor& colour) {
  // QRect::right() is the last pixel inside: an item 200 wide from x = 0 gives 199, so the arrow
  // spans 186.5 to 190.5.
  const qreal cx = item.right() - 10.5;
  const qreal cy = item.center().y() + 0.5;
  const QPointF arrow[] = {{cx - 2, cy - 4}, {cx + 2, cy}, {cx - 2, cy + 4}};
  p.setPen(Qt::NoPen);
  p.setBrush(colour);
  p.drawPolygon(arrow, 3);
}

void paintItem(const QStyleOptionMenuItem& item, QPainter& p, const QStyle& style,
               const QWidget* widget) {
  const QRect& r = item.rect;
  const bool enabled = (item.state & QStyle::State_Enabled) != 0;
  // A disabled item is not shown as selected, even when it is the menu's current one.
  const bool selected = enabled && (item.state & QStyle::State_Selected) != 0;
  p.save();
  p.setRenderHint(QPainter::Antialiasing, true);
  p.fillRect(r, MenuStyle::background());
  if (selected) {
    p.fillRect(r, MenuStyle::highlight());
    p.setPen(QPen(MenuStyle::highlightFrame(), 1));
    p.setBrush(Qt::NoBrush);
    // Moved in by half a pixel on each side, the one-pixel pen lies wholly inside the item's
    // rectangle.
    p.drawRect(QRectF(r).adjusted(0.5, 0.5, -0.5, -0.5));
  } else {
    paintGutter(p, r);
  }
  if (item.menuItemType == QStyleOptionMenuItem::Separator) {
    const int y = r.center().y();
    p.setPen(QPen(MenuStyle::frame().lighter(130), 1));
    p.drawLine(QPointF(r.left() + MenuStyle::GutterWidth + MenuStyle::TextGap, y + 0.5),
               QPointF(r.right() + 1, y + 0.5));
    // Leaving early still has to balance the save above.
    p.restore();
    return;
  }

  const QRect glyph = glyphBox(r);
  const bool checked = item.checkType != QStyleOptionMenuItem::NotCheckable && item.checked;
  if (checked) {
    const QRectF box = QRectF(glyph).adjusted(-2.5, -2.5, 2.5, 2.5);
    p.setPen(QPen(MenuStyle::highlightFrame(), 1));
    // On a selected row the highlight colour would vanish into the background, so the box takes a
    // light shade of the frame colour instead.
    p.setBrush(selected ? MenuStyle::highlightFrame().lighter(180) : MenuStyle::highlight());
    p.drawRect(box);
  }
  // An item with an icon shows that it is checked by the box alone; the tick stands in where there
  // is no icon.
  if (!item.icon.isNull()) {
    item.icon.paint(&p, glyph, Qt::AlignCenter, enabled ? QIcon::Normal : QIcon::Disabled);
  } else if (checked) {
    paintTick(p, glyph, enabled ? MenuStyle::text() : MenuStyle::disabledText());
  }

  const QColor ink = enabled ? MenuStyle::text() : MenuStyle::disabledText();
  QString caption = item.text;
  QString key;
  const qsizetype tab = caption.indexOf(QLatin1Char('\t'));
  if (tab >= 0) {
    // Both columns arrive in one string, split at the first tab: "Copy", a tab and "Ctrl+C" give
    // the caption "Copy" and the key "Ctrl+C". The key is taken before the caption is cut.
    key = caption.mid(tab + 1);
    caption.truncate(tab);
  }
  const int textLeft = r.left() + MenuStyle::GutterWidth + MenuStyle::TextGap;
  // The + 1 makes up for right() being the last pixel inside, so the area ends RightPad pixels
  // before the item's edge. Caption and key share it, aligned to opposite sides.
  const QRect textArea(textLeft, r.top(), r.right() - MenuStyle::RightPad - textLeft + 1,
                       r.height());
  int flags = Qt::AlignVCenter | Qt::TextSingleLine | Qt::TextShowMnemonic;
  if (!style.styleHint(QStyle::SH_UnderlineShortcut, &item, widget)) {
    // Drops only the underline; the & that marks the mnemonic is still left out of the drawn text.
    flags |= Qt::TextHideMnemonic;
  }
  p.setFont(item.font);
  p.setPen(ink);
  p.drawText(textArea, flags | Qt::AlignLeft, caption);
  if (!key.isEmpty()) {
    p.drawText(textArea, flags | Qt::AlignRight, key);
  }
  if (item.menuItemType == QStyleOptionMenuItem::SubMenu) {
    paintArrow(p, r, ink);
  }
  p.restore();
}

}  // namespace

// QProxyStyle takes ownership of the base style created here.
MenuStyle::MenuStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

void MenuStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                            const QWidget* widget) const {
  if (element == CE_MenuItem) {
    // An option of another type gives null here and falls through to the base style.
    if (const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option)) {
      paintItem(*item, *painter, *this, widget);
      return;
    }
  }
  if (element == CE_MenuEmptyArea) {
    painter->fillRect(option->rect, background());
    paintGutter(*painter, option->rect.adjusted(1, 0, 0, 0));
    return;
  }
  QProxyStyle::drawControl(element, option, painter, widget);
}

void MenuStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option,
                              QPainter* painter, const QWidget* widget) const {
  switch (element) {
    case PE_PanelMenu:
      painter->fillRect(option->rect, background());
      // Items start one pixel in, after the panel's edge, so the gutter is shifted by that pixel
      // to line up with theirs.
      paintGutter(*painter, option->rect.adjusted(1, 0, 0, 0));
      return;
    case PE_FrameMenu:
      painter->save();
      painter->setPen(QPen(frame(), 1));
      painter->setBrush(Qt::NoBrush);
      painter->drawRect(QRectF(option->rect).adjusted(0.5, 0.5, -0.5, -0.5));
      painter->restore();
      return;
    default:
      QProxyStyle::drawPrimitive(element, option, painter, widget);
  }
}

QSize MenuStyle::sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                                  const QWidget* widget) const {
  const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
  if (type != CT_MenuItem || item == nullptr) {
    return QProxyStyle::sizeFromContents(type, option, size, widget);
  }
  if (item->menuItemType == QStyleOptionMenuItem::Separator) {
    return {GutterWidth + TextGap + RightPad, SeparatorHeight};
  }
  // `size` holds the caption's width; the menu adds the key column's width itself.
  int width = GutterWidth + TextGap + size.width() + RightPad;
  if (item->text.contains(QLatin1Char('\t'))) {
    // Space between the longest caption and the key column, needed because paintItem draws both in
    // one area.
    width += KeyGap;
  }
  // A font 20 pixels high gives 28, unless MinItemHeight is larger.
  const int height = std::max(MinItemHeight, QFontMetrics(item->font).height() + 8);
  return {width, height};
}

int MenuStyle::pixelMetric(PixelMetric metric, const QStyleOption* option,
                           const QWidget* widget) const {
  switch (metric) {
    case PM_MenuPanelWidth:
      return 1;
    case PM_MenuHMargin:
      return 0;
    case PM_MenuVMargin:
      // Room above the first item and below the last, where the panel's own background and gutter
      // show.
      return 2;
    case PM_SmallIconSize:
      // The widget isn't checked, so this size holds for whatever uses the style, not just for
      // menus.
      return GlyphSize;
    default:
      return QProxyStyle::pixelMetric(metric, option, widget);
  }
}

// A menu longer than the screen scrolls, with arrows at its ends and with the keys; without
// this a menu of some thousand addresses spreads into columns far wider than the screen, whose
// items beyond its edge cannot be reached.
int MenuStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                         QStyleHintReturn* returnData) const {
  if (hint == SH_Menu_Scrollable)
    return 1;
  return QProxyStyle::styleHint(hint, option, widget, returnData);
}

}  // namespace driftleaf
