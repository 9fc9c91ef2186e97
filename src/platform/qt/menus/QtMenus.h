#pragma once
// Popup menus on Qt: a QMenu built from the behaviour's items, drawn by the program's menu
// style, run in a nested loop.

#include <QMenu>
#include <QPoint>

#include <memory>
#include <vector>

#include "platform/Menus.h"

class QStyle;

namespace driftleaf {

// Fills the menu with the items, in order, sub-items as submenus, every menu drawn by `style`.
// Each action carries its item's name in its data.
void BuildMenu(QMenu& menu, const std::vector<MenuItem>& items, QStyle& style);

class QtMenus final : public Menus {
 public:
  QtMenus();
  ~QtMenus() override;
  QtMenus(const QtMenus&) = delete;
  QtMenus& operator=(const QtMenus&) = delete;

  std::string popup(const std::vector<MenuItem>& items, Point at) override;

  QStyle& style() { return *style_; }

 private:
  std::unique_ptr<QStyle> style_;
};

}  // namespace driftleaf
