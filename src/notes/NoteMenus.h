#pragma once
// The three menus of a note: the note menu, the edit-mode menu and the selection menu. One table
// per menu gives each item's name, caption row, key label, glyph and command; the menus are built,
// captioned and run from those tables.

#include <string>
#include <string_view>

#include "model/LangTable.h"
#include "notes/Note.h"

namespace driftleaf {

// Gives a new note its three menus with their items in order, uncaptioned.
void DesignNoteMenus(Note& note);
// Copies the current texts of the menus' caption rows onto the note's 23 menu items.
void CaptionNote(Note& note, const LangTable& lang);
// Enables and ticks the items of the three menus as the note stands now.
void ShowMenuState(Note& note);
// Runs the command of the item `name` of one of the note's menus; an empty name (the menu was
// closed without a choice) or an item without a command runs nothing.
void RunNoteMenuCommand(Note& note, std::string_view name);

// The name of the addresses submenu's item `index`, and the index back from such a name.
std::string UrlItemName(std::size_t index);
bool UrlItemIndex(std::string_view name, std::size_t& index);

}  // namespace driftleaf
