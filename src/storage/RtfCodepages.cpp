/*
 * Looks code pages up in constant tables sorted by number, and turns their bytes into characters.
 * A caller asks isLeadByte() about each byte: a lead byte goes to pair() with the byte after it,
 * and any other byte to single().
 */
#include "storage/RtfCodepages.h"

#include <algorithm>

namespace driftleaf::rtf {

std::optional<CodePage> CodePage::Find(std::int32_t number) {
  const std::span<const CodePageTable> pages = KnownCodePages();
  const auto it =
      std::lower_bound(pages.begin(), pages.end(), number,
                       [](const CodePageTable& p, std::int32_t n) { return p.number < n; });
  // The search stops at the first page not below the number, which for an unknown number is a
  // different page or the end.
  if (it == pages.end() || it->number != number)
    return std::nullopt;
  return CodePage(*it);
}

std::optional<CodePage> CodePage::OfCharset(std::int32_t charset) {
  struct Entry {
    std::int32_t charset, codePage;
  };
  static constexpr Entry Charsets[] = {
      {0, 1252},   {77, 10000}, {128, 932},  {129, 949},  {134, 936},  {136, 950},
      {161, 1253}, {162, 1254}, {163, 1258}, {177, 1255}, {178, 1256}, {186, 1257},
      {204, 1251}, {222, 874},  {238, 1250}, {255, 437},
  };
  for (const Entry& e : Charsets) {
    if (e.charset == charset)
      return Find(e.codePage);
  }
  return std::nullopt;
}

bool CodePage::isLeadByte(std::uint8_t byte) const {
  return byte >= 0x80 && table_->high[byte - 0x80] == LeadByteMark;
}

char32_t CodePage::single(std::uint8_t byte) const {
  if (byte < 0x80)
    return byte;
  const char16_t c = table_->high[byte - 0x80];
  // Keeps the table's lead-byte mark from being returned as a character.
  return c == LeadByteMark ? UndefinedChar : c;
}

char32_t CodePage::pair(std::uint8_t lead, std::uint8_t trail) const {
  if (table_->rows == nullptr || trail < FirstTrailByte || trail > LastTrailByte)
    return UndefinedChar;
  const std::span<const DoubleByteRow> rows = table_->rows();
  const auto it =
      std::lower_bound(rows.begin(), rows.end(), lead,
                       [](const DoubleByteRow& r, std::uint8_t l) { return r.lead < l; });
  if (it == rows.end() || it->lead != lead)
    return UndefinedChar;
  // A row starts at trail byte 0x40, so trail 0x42 reads trails[2].
  return it->trails[trail - FirstTrailByte];
}

}  // namespace driftleaf::rtf
