#pragma once
// The tray menu PopupMenu1, described once by its table: each item's name, caption row and
// glyph, with the controller's handler and state that enable and tick it.

#include <span>
#include <vector>

#include "model/LangTable.h"
#include "notes/MenuTable.h"
#include "platform/Menus.h"

namespace driftleaf {

class TForm1;

// Indexes into the program's glyph list (ImageList1).
inline constexpr int GlyphAddNote = 0;
inline constexpr int GlyphColour = 1;
inline constexpr int GlyphFont = 2;
inline constexpr int GlyphHelp = 3;
inline constexpr int GlyphExit = 4;
inline constexpr int GlyphUndo = 5;
inline constexpr int GlyphAbout = 11;
inline constexpr int GlyphLanguage = 13;

std::span<const MenuRow<TForm1>> TrayMenuRows();

// The items in order, with their names and glyphs; the captions are empty until
// CaptionController gives them their rows of the caption table.
std::vector<MenuItem> DesignPopupMenu1();
// Captions every item of the tray menu from its row of the caption table.
void CaptionController(std::vector<MenuItem>& PopupMenu1, const LangTable& lang);

}  // namespace driftleaf
