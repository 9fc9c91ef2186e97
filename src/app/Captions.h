#pragma once
// The captioning operations: each copies the current texts of its rows of the caption table
// onto the controls that show them.

#include <vector>

#include "model/LangTable.h"
#include "platform/Dialogs.h"
#include "platform/Menus.h"

namespace driftleaf {

// The nine items of the tray menu: Add1 row 2, Color1 3, Font1 4, About1 5, Help1 6, Exit1 7,
// Language1 55, SnaptoGrid1 59, Undo1 65.
void CaptionController(std::vector<MenuItem>& PopupMenu1, const LangTable& lang);
// The title of the about box: row 5, the same row as the tray's About item.
void CaptionAbout(AboutBox& FrmAbout, const LangTable& lang);

}  // namespace driftleaf
