#pragma once
// A menu described once, as a table of rows: each item's name, caption row, glyph and key label,
// with the owner's handler that runs it and the owner's state that enables and ticks it. The
// table builds the menu, captions it from the caption table, enables and ticks its items as it
// opens, and runs the chosen item's handler.

#include <span>
#include <string_view>
#include <vector>

#include "model/LangTable.h"
#include "platform/Menus.h"

namespace driftleaf {

template <typename Owner>
struct MenuRow {
  const char* name = "";              // empty for a separator
  int captionRow = CaptionRow::None;  // the row of the caption table; none for a separator
  int glyph = -1;                     // index into the program's glyph list; -1 for none
  const char* keyLabel = "";
  void (Owner::*click)() = nullptr;          // null: no command (a separator, a submenu)
  bool (Owner::*enabled)() const = nullptr;  // null: always enabled
  bool (Owner::*checked)() const = nullptr;  // null: not a check item
  bool visible = true;                       // false: never shown
};

// The menu as designed: every row an item, in order, with no caption yet.
template <typename Owner>
std::vector<MenuItem> BuildMenu(std::span<const MenuRow<Owner>> rows) {
  std::vector<MenuItem> items;
  items.reserve(rows.size());
  for (const MenuRow<Owner>& row : rows) {
    MenuItem item;
    item.name = row.name;
    item.glyph = row.glyph;
    item.keyLabel = row.keyLabel;
    item.separator = row.captionRow == CaptionRow::None;
    item.visible = row.visible;
    items.push_back(std::move(item));
  }
  return items;
}

// Gives each item the current text of its caption row.
template <typename Owner>
void CaptionMenu(std::vector<MenuItem>& items, std::span<const MenuRow<Owner>> rows,
                 const LangTable& lang) {
  for (const MenuRow<Owner>& row : rows) {
    if (row.captionRow == CaptionRow::None)
      continue;
    if (MenuItem* item = FindMenuItem(items, row.name))
      item->caption = lang[row.captionRow];
  }
}

// Enables each item, and ticks each check item, as the owner's state stands now.
template <typename Owner>
void UpdateMenu(std::vector<MenuItem>& items, std::span<const MenuRow<Owner>> rows,
                const Owner& owner) {
  for (const MenuRow<Owner>& row : rows) {
    MenuItem* item = FindMenuItem(items, row.name);
    if (item == nullptr)
      continue;
    item->enabled = row.enabled == nullptr || (owner.*row.enabled)();
    if (row.checked != nullptr)
      item->checked = (owner.*row.checked)();
  }
}

// Runs the handler of the item of that name; nothing for none.
template <typename Owner>
void ClickMenu(std::span<const MenuRow<Owner>> rows, Owner& owner, std::string_view name) {
  for (const MenuRow<Owner>& row : rows) {
    if (row.click != nullptr && name == row.name) {
      (owner.*row.click)();
      return;
    }
  }
}

}  // namespace driftleaf
