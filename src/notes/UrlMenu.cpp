#include "notes/UrlMenu.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "notes/NoteMenus.h"

namespace driftleaf {
namespace {

constexpr std::string_view Separator = "://";
constexpr std::string_view LineBreak = "\r\n";
constexpr std::string_view Ellipsis = "\u2026";

bool IsUtf8Continuation(char c) {
  return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// The characters an address may hold beside letters and digits: the unreserved and reserved
// ones of an address's syntax. '%' must start an escape of two hex digits.
bool IsAddressCharacter(char c) {
  constexpr std::string_view marks = "-._~:/?#[]@!$&'()*+,;=";
  const auto u = static_cast<unsigned char>(c);
  return u >= 0x80 || std::isalnum(u) != 0 || marks.find(c) != std::string_view::npos;
}

bool IsHostCharacter(char c) {
  const auto u = static_cast<unsigned char>(c);
  return u >= 0x80 || std::isalnum(u) != 0 || c == '-' || c == '.' || c == '[' || c == ']' ||
         c == ':';
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() &&
         std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
           return std::tolower(static_cast<unsigned char>(a)) ==
                  std::tolower(static_cast<unsigned char>(b));
         });
}

}  // namespace

void FreeSubItems(MenuItem& item, std::vector<std::string>& addresses) {
  item.items.clear();
  addresses.clear();
}

void AddUrlItems(std::string_view line, MenuItem& addressMenu,
                 std::vector<std::string>& addresses) {
  std::size_t search = 0;
  for (;;) {
    const std::size_t mark = line.find(Separator, search);
    if (mark == std::string_view::npos)
      return;
    // The search went on right after the last address, which ended at a space or at the line's
    // end, so looking back for a space never goes further back than that: the scan is linear.
    const std::size_t spaceBefore = line.rfind(' ', mark);
    const std::size_t start = spaceBefore == std::string_view::npos ? 0 : spaceBefore + 1;
    const std::size_t spaceAfter = line.find(' ', mark + Separator.size());
    const std::size_t end = spaceAfter == std::string_view::npos ? line.size() : spaceAfter;
    const std::string_view address = line.substr(start, end - start);
    MenuItem item;
    item.name = UrlItemName(addresses.size());
    item.caption = UrlCaption(address);
    item.literal = true;  // an "&" of the address is part of it
    // Shown whatever it is, but offered only when it would be opened.
    item.enabled = IsWebAddress(address);
    addressMenu.items.push_back(std::move(item));
    addresses.emplace_back(address);
    search = end;
  }
}

void BuildUrlMenu(const TextControl& textControl, MenuItem& addressMenu,
                  std::vector<std::string>& addresses) {
  // The items of earlier rebuilds are released at once: nothing refers to them once their menu
  // has closed, and a note opened many times would otherwise pile them up.
  FreeSubItems(addressMenu, addresses);
  // Every menu of the platform is drawn by the program's own menu painter, the new items too.
  const std::string text = textControl.text();
  const std::string_view all = text;
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = all.find(LineBreak, start);
    AddUrlItems(all.substr(start, end - start), addressMenu, addresses);
    if (end == std::string_view::npos)
      return;
    start = end + LineBreak.size();
  }
}

std::string UrlCaption(std::string_view address) {
  std::vector<std::size_t> starts;  // where each character starts
  for (std::size_t i = 0; i < address.size(); ++i) {
    if (!IsUtf8Continuation(address[i]))
      starts.push_back(i);
  }
  if (starts.size() <= UrlCaptionLimit)
    return std::string(address);
  const std::size_t head = (UrlCaptionLimit - 1) / 2;
  const std::size_t tail = UrlCaptionLimit - 1 - head;
  std::string caption(address.substr(0, starts[head]));
  caption += Ellipsis;
  caption += address.substr(starts[starts.size() - tail]);
  return caption;
}

bool IsWebAddress(std::string_view address) {
  constexpr std::array schemes{std::string_view("http"), std::string_view("https"),
                               std::string_view("ftp")};
  std::size_t rest = std::string_view::npos;
  for (const std::string_view scheme : schemes) {
    if (StartsWithNoCase(address, scheme) && address.substr(scheme.size()).starts_with(Separator))
      rest = scheme.size() + Separator.size();
  }
  if (rest == std::string_view::npos)
    return false;
  for (std::size_t i = rest; i < address.size(); ++i) {
    if (!IsAddressCharacter(address[i]) && address[i] != '%')
      return false;
    if (address[i] == '%' && (i + 2 >= address.size() ||
                              std::isxdigit(static_cast<unsigned char>(address[i + 1])) == 0 ||
                              std::isxdigit(static_cast<unsigned char>(address[i + 2])) == 0))
      return false;
  }
  // The host: after any user part, up to a port, a path, a query or a fragment.
  const std::size_t authorityEnd = address.find_first_of("/?#", rest);
  std::string_view authority = address.substr(rest, authorityEnd - rest);
  if (const std::size_t at = authority.rfind('@'); at != std::string_view::npos)
    authority.remove_prefix(at + 1);
  if (authority.empty() || authority.front() == ':')
    return false;
  return std::all_of(authority.begin(), authority.end(), IsHostCharacter);
}

}  // namespace driftleaf
