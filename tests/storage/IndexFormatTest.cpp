// The index file's reading rules and its written form.

#include <gtest/gtest.h>

#include "storage/IndexFormat.h"

namespace driftleaf {
namespace {

TEST(IndexReaderTest, NumbersFollowTheReadingRules) {
  const struct {
    const char* text;
    std::int64_t value;
  } cases[] = {
      {"12\r\n", 12},
      {"12 followed by words\r\n", 12},
      {"\r\n\r\n  \t7\r\n", 7},  // empty lines and blanks before a number are skipped
      {"-2147483648\r\n", -2147483648LL},
      {"+5\r\n", 5},
      {"007", 7},
      {"000000000000000000000000000000001\r\n", 0},  // only 32 characters are taken
      {"", 0},                                       // the end of the file reads as 0
  };
  // Each case gets a fresh reader, so the position left by one text cannot affect the next.
  for (const auto& c : cases) {
    IndexReader reader(c.text);
    EXPECT_EQ(reader.readInt32(), c.value) << c.text;
  }
}

TEST(IndexReaderTest, ATokenThatIsNoIntegerFailsTheRead) {
  // A token runs to the next blank or line end, so "12abc" fails although "12 followed by words"
  // reads as 12. 2147483648 is one more than a signed 32-bit number can hold, and "-" has no
  // digits.
  for (const char* text : {"12abc\r\n", "abc\r\n", "2147483648\r\n", "-\r\n", "1.5\r\n"}) {
    IndexReader reader(text);
    EXPECT_THROW(reader.readInt32(), IndexError) << text;
  }
}

TEST(IndexReaderTest, TheZOrderLineIsReadIn64Bits) {
  IndexReader reader("4294967295\r\n-1\r\n9223372036854775807\r\n9223372036854775808\r\n");
  EXPECT_EQ(reader.readInt64(), 4294967295LL);
  // The cast wraps -1 to 4294967295, the number the writer puts out for HWND_TOPMOST, so both
  // spellings mean the same.
  EXPECT_EQ(static_cast<ZOrder>(reader.readInt64()), HWND_TOPMOST);
  EXPECT_EQ(reader.readInt64(), INT64_MAX);
  EXPECT_THROW(reader.readInt64(), IndexError);
}

TEST(IndexReaderTest, TextsAreWholeLinesWithoutCarriageReturns) {
  // A lone LF ends a line, while a CR is dropped wherever it stands: "odd\rname" becomes
  // "oddname".
  IndexReader reader("Times New Roman\r\nodd\rname\nlast");
  EXPECT_EQ(reader.readText(), "Times New Roman");
  EXPECT_EQ(reader.readText(), "oddname");
  EXPECT_EQ(reader.readText(), "last");
  // Taking the last text, which has no line break, does not count as reaching the end. Only a read
  // that finds nothing left does, and it returns an empty text.
  EXPECT_FALSE(reader.endReached());
  EXPECT_EQ(reader.readText(), "");
  EXPECT_TRUE(reader.endReached());
}

TEST(IndexReaderTest, TheRestOfANumbersLineIsSkippedBeforeTheNextText) {
  IndexReader reader("3 notes\r\nArial\r\n");
  EXPECT_EQ(reader.readInt32(), 3);
  EXPECT_EQ(reader.readText(), "Arial");
}

TEST(IndexWriterTest, TheHeaderOfTwoNotesWithTheDefaults) {
  IndexHeader header;
  header.LangFile = "english.lng";
  header.Count = 2;
  IndexWriter writer;
  WriteHeader(writer, header);
  EXPECT_EQ(writer.bytes(),
            "2.0\r\nenglish.lng\r\n2\r\n15780518\r\n0\r\nTimes New Roman\r\n1\r\n11\r\n"
            "16711680\r\n0\r\n");
}

TEST(IndexWriterTest, ARecordWithWeekdaysRoundTrips) {
  // The colour is written as a signed 32-bit number, 0x80000008 becoming -2147483640, and the two
  // styles combine to 9.
  const FontSpec font{"Arial", -13, 0x80000008u, 204, StyleBold | StyleStrikeOut};
  NotePlacement p;
  p.Left = -40;
  p.Top = 2000;
  p.Width = 150;
  p.Height = 19;
  p.Color = 0xF0CAA6;
  p.ZOrderAfter = HWND_TOPMOST;
  p.Alarm.Kind = 4;
  p.Alarm.WeekDays = {{0}, {4}};
  IndexWriter writer;
  WriteNoteRecord(writer, font, p);
  EXPECT_EQ(writer.bytes(),
            "Arial\r\n-13\r\n-2147483640\r\n204\r\n9\r\n-40\r\n2000\r\n150\r\n19\r\n15780518\r\n"
            "4294967295\r\n4\r\n0\r\n0\r\n1\r\n0\r\n2\r\n0\r\n4\r\n0\r\n");  // 20 lines
  IndexReader reader(writer.bytes());
  EXPECT_EQ(ReadNoteFont(reader), font);
  EXPECT_EQ(ReadNotePlacement(reader), p);
  // The font must be read before the placement, as their lines follow each other. Together they
  // must use up exactly the 20 lines written.
  EXPECT_TRUE(reader.atEnd());
}

}  // namespace
}  // namespace driftleaf
