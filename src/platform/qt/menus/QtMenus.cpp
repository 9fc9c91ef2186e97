#include "platform/qt/menus/QtMenus.h"

#include <QAction>
#include <QString>
#include <QVariant>

#include "platform/qt/menus/GlyphIcon.h"
#include "platform/qt/menus/MenuStyle.h"

namespace driftleaf {
namespace {

QString toQString(const std::string& text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// QMenu shows what follows a tab as the item's key column (it binds no shortcut to it) and
// takes an "&" as the mark of an access key, as a caption does; a literal caption shows each
// "&" as itself. A tab in a caption is shown as a space.
QString actionText(const MenuItem& item) {
  QString text = toQString(item.caption);
  if (item.literal)
    text.replace(QLatin1Char('&'), QStringLiteral("&&"));
  text.replace(QLatin1Char('\t'), QLatin1Char(' '));
  if (!item.keyLabel.empty()) {
    text += QLatin1Char('\t') + toQString(item.keyLabel);
  }
  return text;
}

}  // namespace

void BuildMenu(QMenu& menu, const std::vector<MenuItem>& items, QStyle& style) {
  menu.setStyle(&style);
  for (const MenuItem& item : items) {
    QAction* action = nullptr;
    if (item.separator) {
      action = menu.addSeparator();
    } else if (!item.items.empty()) {
      QMenu* sub = menu.addMenu(actionText(item));
      BuildMenu(*sub, item.items, style);
      action = sub->menuAction();
    } else {
      action = menu.addAction(actionText(item));
    }
    action->setData(toQString(item.name));
    action->setVisible(item.visible);
    action->setEnabled(item.enabled);
    if (item.checked) {
      action->setCheckable(true);
      action->setChecked(true);
    }
    if (item.glyph >= 0) {
      action->setIcon(GlyphIcon(item.glyph));
    }
  }
}

QtMenus::QtMenus() : style_(std::make_unique<MenuStyle>()) {}

QtMenus::~QtMenus() = default;

std::string QtMenus::popup(const std::vector<MenuItem>& items, Point at) {
  QMenu menu;
  BuildMenu(menu, items, *style_);
  const QAction* chosen = menu.exec(QPoint(at.x, at.y));
  return chosen == nullptr ? std::string() : chosen->data().toString().toStdString();
}

}  // namespace driftleaf
