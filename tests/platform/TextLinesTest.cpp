// A note's text kept outside the editor: its line breaks, and positions counted as the text
// control counts them (UTF-16 code units, a line break as two).

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/rules/TextLines.h"

namespace driftleaf::testing {
namespace {

std::vector<std::string> Lines(const TextLines& t) {
  std::vector<std::string> lines;
  for (std::int32_t i = 0; i < t.lineCount(); ++i)
    lines.emplace_back(t.line(i));
  return lines;
}

TEST(TextLines, EveryLineBreakTheDocumentKnowsEndsALineAndBecomesCrLf) {
  struct Case {
    std::string in;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"", {""}},
      {"a", {"a"}},
      {"a\r\nb", {"a", "b"}},
      {"a\nb\rc", {"a", "b", "c"}},
      {"a\r\n", {"a", ""}},
      {"a\xE2\x80\xA8"
       "b\xE2\x80\xA9"
       "c",
       {"a", "b", "c"}},  // line and paragraph separators
      {"a\xEF\xB7\x90"
       "b\xEF\xB7\x91"
       "c",
       {"a", "b", "c"}},  // the frame marks
      {"\r\n\r\n", {"", "", ""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.in);
    TextLines t;
    t.assign(c.in);
    EXPECT_EQ(Lines(t), c.lines);
    std::string joined;
    for (std::size_t i = 0; i < c.lines.size(); ++i)
      joined += (i == 0 ? "" : "\r\n") + c.lines[i];
    EXPECT_EQ(t.text(), joined);
  }
}

TEST(TextLines, PositionsCountUtf16UnitsAndALineBreakAsTwo) {
  for (const std::string& first : {std::string("ab"), std::string("\xC3\xA9\xF0\x9F\x98\x80")}) {
    // "ab" is two units; "é😀" is three (the emoji is a surrogate pair).
    SCOPED_TRACE(first);
    const std::int32_t units = first == "ab" ? 2 : 3;
    TextLines t;
    t.assign(first + "\r\nxyz");
    EXPECT_EQ(t.lineLength(0), units);
    EXPECT_EQ(t.lineIndex(1), units + 2);
    EXPECT_EQ(t.length(), units + 2 + 3);
    EXPECT_EQ(t.lineFromChar(units + 1), 0);  // inside the line break
    EXPECT_EQ(t.lineFromChar(units + 2), 1);
    EXPECT_EQ(t.lineFromChar(-1), 1);
    EXPECT_EQ(t.lineFromChar(1000), 1);
    EXPECT_EQ(t.snap(units + 1), units);  // a position inside a line end is its line's end
    EXPECT_EQ(t.snap(-1), t.length());
    EXPECT_EQ(t.snap(1000), t.length());
    EXPECT_EQ(t.lineIndex(5), 5);  // a line that is not there answers its own number
    EXPECT_EQ(t.line(5), "");
  }
}

TEST(TextLines, ReleasedTextIsEmptyUntilAssignedAgain) {
  TextLines t;
  t.assign("one\r\ntwo");
  t.release();
  EXPECT_EQ(t.text(), "");
  t.assign("three");
  EXPECT_EQ(Lines(t), std::vector<std::string>{"three"});
}

}  // namespace
}  // namespace driftleaf::testing
