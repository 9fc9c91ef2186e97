#pragma once
// The tray menu PopupMenu1 as designed: its items in order, with their names and glyphs. The
// captions are empty until CaptionController gives them their rows of the caption table.

#include <vector>

#include "platform/Menus.h"

namespace driftleaf {

// Indexes into the program's glyph list (ImageList1).
inline constexpr int GlyphAddNote = 0;
inline constexpr int GlyphColour = 1;
inline constexpr int GlyphFont = 2;
inline constexpr int GlyphHelp = 3;
inline constexpr int GlyphExit = 4;
inline constexpr int GlyphUndo = 5;
inline constexpr int GlyphAbout = 11;
inline constexpr int GlyphLanguage = 13;

std::vector<MenuItem> DesignPopupMenu1();

}  // namespace driftleaf
