#pragma once
// The data behind RtfCodepages.h, written by scripts/make_rtf_codepages.py.

#include <cstdint>
#include <span>

namespace driftleaf::rtf {

inline constexpr char16_t UndefinedChar = 0xFFFD;  // a byte or pair the page does not define
inline constexpr char16_t LeadByteMark = 0xFFFF;   // in a page's high table: a lead byte
inline constexpr std::uint8_t FirstTrailByte = 0x40;
inline constexpr std::uint8_t LastTrailByte = 0xFE;

// The characters of one lead byte followed by each trail byte from FirstTrailByte to
// LastTrailByte.
struct DoubleByteRow {
  std::uint8_t lead;
  const char16_t* trails;
};

struct CodePageTable {
  std::int32_t number;
  const char16_t* high;                      // the characters of the bytes 0x80 to 0xFF
  std::span<const DoubleByteRow> (*rows)();  // by lead byte, ascending; null for one-byte pages
};

std::span<const CodePageTable> KnownCodePages();  // ascending by number
std::span<const DoubleByteRow> Cp932Rows();
std::span<const DoubleByteRow> Cp936Rows();
std::span<const DoubleByteRow> Cp949Rows();
std::span<const DoubleByteRow> Cp950Rows();

}  // namespace driftleaf::rtf
