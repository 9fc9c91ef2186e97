/*
 * Copies rows of the caption table onto the tray menu's items, found by name, and onto the about
 * box's title.
 */
#include "app/Captions.h"

namespace driftleaf {
namespace {

struct ItemRow {
  const char* item;
  int row;
};

constexpr ItemRow TrayMenuRows[] = {
    {"Add1", 2},  {"Color1", 3},     {"Font1", 4},        {"About1", 5}, {"Help1", 6},
    {"Exit1", 7}, {"Language1", 55}, {"SnaptoGrid1", 59}, {"Undo1", 65},
};

}  // namespace

void CaptionController(std::vector<MenuItem>& PopupMenu1, const LangTable& lang) {
  for (const ItemRow& entry : TrayMenuRows) {
    // An item the menu lacks is skipped; Undo1, when found, takes row 65.
    if (MenuItem* item = FindMenuItem(PopupMenu1, entry.item))
      item->caption = lang[entry.row];
  }
}

void CaptionAbout(AboutBox& FrmAbout, const LangTable& lang) {
  FrmAbout.setTitle(lang[5]);
}

}  // namespace driftleaf
