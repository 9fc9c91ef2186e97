#pragma once
// The tray menu, described once by its table: each item's name, caption row and
// glyph, with the controller's handler and state that enable and tick it.

#include <span>
#include <vector>

#include "model/LangTable.h"
#include "notes/MenuTable.h"
#include "platform/Menus.h"

namespace driftleaf {

class TrayController;

// Indexes into the program's glyph list.
inline constexpr int GlyphAddNote = 0;
inline constexpr int GlyphColour = 1;
inline constexpr int GlyphFont = 2;
inline constexpr int GlyphHelp = 3;
inline constexpr int GlyphExit = 4;
inline constexpr int GlyphUndo = 5;
inline constexpr int GlyphAbout = 11;
inline constexpr int GlyphLanguage = 13;

std::span<const MenuRow<TrayController>> TrayMenuRows();

// The items in order, with their names and glyphs; the captions are empty until
// CaptionTrayMenu gives them their rows of the caption table.
std::vector<MenuItem> MakeTrayMenu();
// Captions every item of the tray menu from its row of the caption table.
void CaptionTrayMenu(std::vector<MenuItem>& menu, const LangTable& lang);

}  // namespace driftleaf
