// The rich-text reader: checked-in documents of the kinds rich-edit controls and word
// processors write, each beside the plain text it must become, and hostile input.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "storage/LegacyNote.h"
#include "storage/RtfCodepages.h"
#include "storage/RtfReader.h"

namespace driftleaf {
namespace {

namespace fs = std::filesystem;

// Checks the rich-text conversion at three levels: whole documents through ConvertLegacyText,
// small malformed inputs through ReadRtf, and single characters through the code page tables.
// Document fixtures are read as raw bytes and compared with the text file of the same name beside
// them. The other two tests run over tables of cases, so a new case is one more row. A trace label
// names the document or row being checked, which tells a failure inside the shared loops apart.
std::string ReadAll(const fs::path& path) {
  // Binary mode keeps line endings as stored, which a byte-for-byte comparison needs. A file that
  // cannot be opened reads as an empty string.
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// tests/fixtures/rtf/<name>.rtf converts to <name>.txt, byte for byte; converting that again
// changes nothing (a start that is interrupted before the store is saved converts again).
TEST(RtfFixturesTest, EachDocumentBecomesItsCheckedPlainText) {
  // Directory iteration has no fixed order; the set sorts the paths, so runs go through the
  // documents in the same sequence.
  std::set<fs::path> documents;
  for (const auto& entry : fs::directory_iterator(fs::path(DRIFTLEAF_FIXTURES) / "rtf")) {
    if (entry.path().extension() == ".rtf")
      documents.insert(entry.path());
  }
  // Without a minimum, a folder with no documents would pass with nothing compared.
  ASSERT_GE(documents.size(), 20u);
  for (const fs::path& document : documents) {
    SCOPED_TRACE(document.filename().string());
    fs::path expected = document;
    expected.replace_extension(".txt");
    // A missing text file would read as empty and match a conversion that wrongly produced
    // nothing, so its existence is required first.
    ASSERT_TRUE(fs::exists(expected));
    const std::string text = ConvertLegacyText(ReadAll(document));
    EXPECT_EQ(text, ReadAll(expected));
    EXPECT_EQ(ConvertLegacyText(text), text);
  }
}

// The mark follows each line rather than separating them, so no lines gives "" while one empty
// line gives "|".
std::string Lines(const RtfText& t) {
  std::string s;
  for (const std::string& line : t.lines)
    s += line + "|";
  return s;
}

TEST(RtfReaderTest, HostileInputIsReadWithinTheInputAndTheLimits) {
  // The document's own opening brace is the remaining level: the first case opens exactly
  // RtfMaxDepth groups, the second one more.
  const std::string nested(RtfMaxDepth - 1, '{');
  const struct Case {
    const char* what;
    // A std::string rather than a C string, because one case holds a NUL byte that would otherwise
    // end the input early.
    std::string rtf;
    RtfText::Outcome outcome;
    const char* lines;  // joined with '|' after each
  } cases[] = {
      {"nesting up to the limit", "{\\rtf1 " + nested + "x", RtfText::Outcome::Text, "x|"},
      {"one group deeper", "{\\rtf1 " + nested + "{x", RtfText::Outcome::TooDeep, ""},
      {"\\bin longer than the input", "{\\rtf1 a\\bin999999 bc}", RtfText::Outcome::Text, "a|"},
      {"\\bin with braces in its data", "{\\rtf1 a{\\pict\\bin3 }{\\}b}", RtfText::Outcome::Text,
       "ab|"},
      {"negative \\bin", "{\\rtf1 a\\bin-5 x}", RtfText::Outcome::Text, "ax|"},
      {"a parameter of many digits", "{\\rtf1 \\u99999999999999999999 ab}", RtfText::Outcome::Text,
       "b|"},
      {"a huge \\uc", "{\\rtf1\\uc99999999999 \\u65 abc}", RtfText::Outcome::Text, "A|"},
      {"\\u fallback stops at a group", "{\\rtf1\\uc5\\u66 a{}bc}", RtfText::Outcome::Text, "Bbc|"},
      {"a lone high surrogate", "{\\rtf1 \\u-10179?x}", RtfText::Outcome::Text, "\xEF\xBF\xBDx|"},
      {"a lone low surrogate", "{\\rtf1 \\u-8704?x}", RtfText::Outcome::Text, "\xEF\xBF\xBDx|"},
      {"\\' cut short", "{\\rtf1 a\\'", RtfText::Outcome::Text, "a|"},
      {"\\' with one digit", "{\\rtf1 a\\'e", RtfText::Outcome::Text, "a|"},
      {"\\' with no digit", "{\\rtf1 a\\'zz}", RtfText::Outcome::Text, "azz|"},
      {"a backslash at the end", "{\\rtf1 a\\", RtfText::Outcome::Text, "a|"},
      {"a lead byte at the end", "{\\rtf1\\ansicpg932 a\\'82}", RtfText::Outcome::Text,
       "a\xEF\xBF\xBD|"},
      {"a lead byte before a paragraph end", "{\\rtf1\\ansicpg932 \\'82\\par b}",
       RtfText::Outcome::Text, "\xEF\xBF\xBD|b|"},
      {"a lead byte before a byte that cannot trail it", "{\\rtf1\\ansicpg932 \\'82A}",
       RtfText::Outcome::Text,
       "\xEF\xBF\xBD"
       "A|"},
      {"an unknown code page is Windows-1252", "{\\rtf1\\ansicpg65001 \\'e9}",
       RtfText::Outcome::Text, "\xC3\xA9|"},
      {"unknown words and ignorable destinations", "{\\rtf1 a\\foo123 b{\\*\\bar secret}c}",
       RtfText::Outcome::Text, "abc|"},
      {"text after the document", "{\\rtf1 a}b{c}", RtfText::Outcome::Text, "a|"},
      {"control characters in the text",
       std::string("{\\rtf1 a") + '\0' +
           "\x01\x7f"
           "b}",
       RtfText::Outcome::Text, "ab|"},
      {"only the header", "{\\rtf", RtfText::Outcome::Text, ""},
      {"a second document start", "{\\rtf1 a{\\rtf1 b}c}", RtfText::Outcome::Text, "abc|"},
      {"not rich text", " {\\rtf1 a}", RtfText::Outcome::NotRtf, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const RtfText t = ReadRtf(c.rtf);
    EXPECT_EQ(t.outcome, c.outcome);
    EXPECT_EQ(Lines(t), c.lines);
  }
}

// The tables against characters known from the code pages' own charts, not from the generator.
TEST(RtfCodepagesTest, BytesMapToTheCharactersOfTheirPage) {
  using rtf::CodePage;
  const struct {
    int page;
    // A value above 0xFF is a pair: 0x82A0 is lead 0x82 and trail 0xA0, while 0xB1 is a single
    // byte.
    unsigned bytes;  // one byte, or a lead byte and a trail byte
    // 0xFFFD is expected where the page has no character for the bytes.
    char32_t expected;
  } cases[] = {
      {1250, 0x8E, U'Ž'},    {1251, 0xC0, U'А'},    {1252, 0x80, U'€'}, {1253, 0xC1, U'Α'},
      {1254, 0xFD, U'ı'},    {1255, 0xE0, U'א'},    {1256, 0xC7, U'ا'}, {1257, 0xE8, U'č'},
      {1258, 0xE0, U'à'},    {874, 0xA1, U'ก'},     {437, 0x82, U'é'},  {850, 0x9B, U'ø'},
      {10000, 0x8E, U'é'},   {932, 0x82A0, U'あ'},  {932, 0xB1, U'ｱ'},  {936, 0xC4E3, U'你'},
      {949, 0xB0A1, U'가'},  {950, 0xA4A4, U'中'},  {1252, 0x81, 0x81}, {1253, 0xAA, 0xFFFD},
      {932, 0x8240, 0xFFFD}, {932, 0x82FF, 0xFFFD},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.page) + " " + std::to_string(c.bytes));
    const std::optional<CodePage> page = CodePage::Find(c.page);
    // The page is dereferenced below, so an absent one must end the test here.
    ASSERT_TRUE(page);
    const auto lead = static_cast<std::uint8_t>(c.bytes >> 8);
    const auto low = static_cast<std::uint8_t>(c.bytes & 0xFF);
    // Checked both ways: in page 932, 0x82 must be a lead byte and 0xB1 must not.
    EXPECT_EQ(page->isLeadByte(lead != 0 ? lead : low), lead != 0);
    EXPECT_EQ(lead != 0 ? page->pair(lead, low) : page->single(low), c.expected);
  }
  // An absent page is what lets the reader fall back to Windows-1252, as its case with
  // \ansicpg65001 expects.
  EXPECT_FALSE(CodePage::Find(65001));
  EXPECT_EQ(CodePage::OfCharset(128)->number(), 932);
  EXPECT_EQ(CodePage::OfCharset(204)->number(), 1251);
  EXPECT_FALSE(CodePage::OfCharset(1));  // the default set: the document's page
  EXPECT_FALSE(CodePage::OfCharset(2));  // the symbol set: the document's page
}

}  // namespace
}  // namespace driftleaf
