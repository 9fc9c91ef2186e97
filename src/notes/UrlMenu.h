#pragma once
// The submenu of the web addresses written in a note's text, and which of them may be
// opened.

#include <string>
#include <string_view>
#include <vector>

#include "platform/Menus.h"
#include "platform/NoteWindow.h"

namespace driftleaf {

// Releases every sub-item of the item (and the addresses they open): it is left without any.
void FreeSubItems(MenuItem& item, std::vector<std::string>& addresses);
// Appends to the addresses submenu one item per web address of the line, in the order of the text;
// the address each opens goes to the end of `addresses`. An address runs from after the nearest
// space before a "://" to before the nearest space after it; only the space separates addresses.
// The item of an address that is not a web address (IsWebAddress) is shown disabled.
void AddUrlItems(std::string_view line, MenuItem& addressMenu, std::vector<std::string>& addresses);
// Rebuilds the addresses submenu from every line of the text, first to last; the items of the last
// rebuild go.
void BuildUrlMenu(const TextControl& textControl, MenuItem& addressMenu,
                  std::vector<std::string>& addresses);

// What an item shows for an address: the address as written, its middle left out for one of
// more than UrlCaptionLimit characters.
inline constexpr std::size_t UrlCaptionLimit = 80;
std::string UrlCaption(std::string_view address);
// True for an http, https or ftp address with a host, made only of the characters an address
// may hold (any character beyond ASCII included): only such an address is handed on to open.
bool IsWebAddress(std::string_view address);

}  // namespace driftleaf
