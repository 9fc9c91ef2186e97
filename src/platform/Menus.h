#pragma once
// Popup menus: a tree of items the behaviour describes, shown at a screen point.

#include <string>
#include <string_view>
#include <vector>

#include "platform/Types.h"

namespace driftleaf {

// One entry of a menu. A separator shows only a line; an item with sub-items opens them as a
// submenu. The key label is shown beside the caption and is only a label: no key acts on it.
struct MenuItem {
  std::string name;  // what popup() answers when this item is chosen
  // An "&" marks the letter after it as the item's access key and "&&" shows one "&"; a tab is
  // shown as a space (it starts no key column).
  std::string caption;
  // The caption is shown exactly as given, every "&" as itself (a text of the user's, such as a
  // web address).
  bool literal = false;
  std::string keyLabel;  // e.g. "Shift+Del"; empty for none
  int glyph = -1;        // index into the program's glyph list; -1 for none
  bool checked = false;  // shows a tick
  bool enabled = true;
  bool visible = true;
  bool separator = false;
  std::vector<MenuItem> items;
};

// The item of that name anywhere in the tree; null when there is none.
template <typename Items>
auto FindMenuItem(Items& items, std::string_view name) -> decltype(&items.front()) {
  decltype(&items.front()) found = nullptr;
  for (auto& item : items) {
    found = item.name == name ? &item : FindMenuItem(item.items, name);
    if (found != nullptr)
      break;
  }
  return found;
}

class Menus {
 public:
  virtual ~Menus() = default;
  // Shows the menu with its top-left corner at the screen point and waits in a nested loop
  // until it closes: a click elsewhere or Escape closes it. Answers the name of the chosen
  // item, or an empty name when none was chosen. Timers and the tray keep working meanwhile.
  virtual std::string popup(const std::vector<MenuItem>& items, Point at) = 0;
};

}  // namespace driftleaf
