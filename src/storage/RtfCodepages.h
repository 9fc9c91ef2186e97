#pragma once
// The Windows code pages rich text is written in: the characters of their bytes. Known are the
// one-byte pages 437, 850, 874, 1250 to 1258 and 10000 (Macintosh) and the double-byte pages
// 932 (Japanese), 936 (Simplified Chinese), 949 (Korean) and 950 (Traditional Chinese).

#include <cstdint>
#include <optional>

#include "storage/RtfCodepageTables.h"

namespace driftleaf::rtf {

// A small value that refers to a page's constant tables.
class CodePage {
 public:
  // The page with that number; none when it is not known.
  static std::optional<CodePage> Find(std::int32_t number);
  // The page of a font's Windows character set (\fcharsetN); none for the default and symbol
  // sets and for sets of unknown pages, which take the document's page.
  static std::optional<CodePage> OfCharset(std::int32_t charset);

  std::int32_t number() const { return table_->number; }
  // True when the byte starts a two-byte character.
  bool isLeadByte(std::uint8_t byte) const;
  // The character of a byte that is not a lead byte; U+FFFD when the page does not define it.
  char32_t single(std::uint8_t byte) const;
  // The character of a lead byte and the byte after it; U+FFFD when the page does not define it.
  char32_t pair(std::uint8_t lead, std::uint8_t trail) const;

  friend bool operator==(const CodePage& a, const CodePage& b) { return a.table_ == b.table_; }

 private:
  explicit CodePage(const CodePageTable& table) : table_(&table) {}

  const CodePageTable* table_;
};

}  // namespace driftleaf::rtf
