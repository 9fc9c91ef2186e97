// The text conversions at the store's file boundary: line ends and the code page.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/Codepage.h"

namespace driftleaf {
namespace {

struct Conversion {
  std::string in, out;
};

TEST(CodepageTest, EveryLineEndBecomesCrLf) {
  const std::vector<Conversion> cases = {
      {"", ""},
      {"plain", "plain"},
      {"a\nb", "a\r\nb"},
      {"a\rb", "a\r\nb"},
      {"a\r\nb", "a\r\nb"},
      {"a\n\rb", "a\r\n\r\nb"},  // LF then CR: two line ends
      {"\r\n\r\n", "\r\n\r\n"},
      {"end\r", "end\r\n"},
      {"\n", "\r\n"},
      {"\r\r\n", "\r\n\r\n"},
      {"a\r\n\n", "a\r\n\r\n"},
  };
  for (const Conversion& c : cases) {
    EXPECT_EQ(NormaliseLineEnds(c.in), c.out) << c.in;
    EXPECT_EQ(HasOnlyCrLf(c.in), c.in == c.out) << c.in;  // nothing to change: no copy needed
  }
}

TEST(CodepageTest, Utf8StaysAndOtherBytesAreReadAsWindows1252) {
  const std::vector<Conversion> cases = {
      {"", ""},
      {"ascii only", "ascii only"},
      {"caf\xC3\xA9 ok", "caf\xC3\xA9 ok"},  // UTF-8 kept
      {"caf\xE9 ok", "caf\xC3\xA9 ok"},      // Latin-1 byte
      {"\x80 euro", "\xE2\x82\xAC euro"},    // Windows-1252 0x80
      {"a\xC3", "a\xC3\x83"},                // a cut-short sequence
      {"\xF0\x9F\x98\x80 then text", "\xF0\x9F\x98\x80 then text"},
  };
  for (const Conversion& c : cases)
    EXPECT_EQ(DecodeFileText(c.in), c.out) << c.in;
}

}  // namespace
}  // namespace driftleaf
