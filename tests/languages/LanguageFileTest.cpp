// Language files: which lines set which rows.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fake/FakeFileSystem.h"
#include "languages/LanguageFile.h"

namespace driftleaf {
namespace {

// A line that sets nothing is checked through a row it might have hit by mistake: "0=zero" through
// row 1, "67=" through row 66. Only the first equals sign splits, so "5=a=b" gives "a=b".
TEST(LanguageFileTest, LinesSetRowsByTheirRules) {
  const struct {
    const char* line;
    int row;
    const char* text;  // the row's text afterwards
  } cases[] = {
      {"12=  Hello  ", 12, "Hello"},
      {"12 =Hello", 12, "Copy"},  // a blank after the digits: skipped
      {"5=", 5, ""},
      {"5=a=b", 5, "a=b"},
      {"  7=\tExit now\r", 7, "Exit now"},
      {"+8=Bearbeiten", 8, "Bearbeiten"},
      {"0=zero", 1, ""},
      {"-3=minus", 3, "Background Color for New Notes..."},
      {"67=past the end", 66, "Url:.."},
      {"66=last", 66, "last"},
      {"no equals sign", 2, "Add New Note"},
      {"=no key", 2, "Add New Note"},
      {"", 2, "Add New Note"},
  };
  for (const auto& c : cases) {
    fake::FakeFileSystem files;
    // A valid line goes first, so the case is also read as a later line of a file. Files and table
    // are new for each case, so no row carries over.
    files.put("de.lng", std::string("10=Copy\r\n") + c.line + "\r\n");
    LangTable table;
    table.set(12, "Copy");
    LoadLanguageFile(files, "de.lng", table);
    EXPECT_EQ(table[c.row], c.text) << c.line;
  }
}

TEST(LanguageFileTest, OnlyTheNamedRowsChangeAndTheLastLineWins) {
  fake::FakeFileSystem files;
  // Row 3 is named twice to show which line wins. The last line has no equals sign, no line end
  // and a byte that is not valid UTF-8, and must change nothing.
  files.put("two.lng", "2=Neue Notiz\n3=Farbe\n3=Hintergrundfarbe\nCaf\xE9");
  LangTable table;
  LoadLanguageFile(files, "two.lng", table);
  EXPECT_EQ(table[2], "Neue Notiz");
  EXPECT_EQ(table[3], "Hintergrundfarbe");
  for (int row = 4; row <= LangTable::Rows; ++row)
    EXPECT_EQ(table[row], LangTable()[row]);
}

// CR, LF and CR LF each end a line, mixed in one file too; an empty line between is skipped.
TEST(LanguageFileTest, EveryKindOfLineEndEndsALine) {
  for (const char* end : {"\r", "\n", "\r\n", "\n\r"}) {
    // Names the line end in a failure message, with the control characters escaped so they can be
    // read.
    SCOPED_TRACE(testing::PrintToString(std::string(end)));
    fake::FakeFileSystem files;
    const std::string e = end;
    files.put("ends.lng", "2=Row two" + e + "3=Row three" + e + e + "7=Row seven" + e);
    LangTable table;
    LoadLanguageFile(files, "ends.lng", table);
    EXPECT_EQ(table[2], "Row two");
    EXPECT_EQ(table[3], "Row three");
    EXPECT_EQ(table[7], "Row seven");
  }
  fake::FakeFileSystem files;
  // The last line has no line end, so the end of the file must finish it.
  files.put("mixed.lng", "2=a\r3=b\n4=c\r\n5=d");
  LangTable table;
  LoadLanguageFile(files, "mixed.lng", table);
  EXPECT_EQ((std::vector<std::string>{table[2], table[3], table[4], table[5]}),
            (std::vector<std::string>{"a", "b", "c", "d"}));
}

// A file larger than any language file is refused whole, with the reason, before any row
// changes; one of exactly the limit is read.
TEST(LanguageFileTest, AFilePastTheLimitIsRefusedAndChangesNoRow) {
  fake::FakeFileSystem files;
  const std::string first = "2=Neue Notiz\r\n";
  // The first line takes 14 bytes and blanks fill the rest, so the file is exactly at the limit
  // and one more blank passes it. The blanks form a line that sets no row.
  std::string bytes = first + std::string(MaxLanguageFileSize - first.size(), ' ');
  files.put("limit.lng", bytes);
  files.put("past.lng", bytes + " ");
  LangTable table;
  try {
    LoadLanguageFile(files, "past.lng", table);
    // Reached only if the load did not throw; without it a missing refusal would skip the message
    // check unnoticed.
    ADD_FAILURE() << "read";
  } catch (const FileError& e) {
    EXPECT_EQ(std::string(e.what()),
              "Cannot read past.lng: a language file holds a few kilobytes, this one more than 1 "
              "MB");
  }
  // Must be checked before the next load, which changes row 2 of this same table.
  EXPECT_EQ(table[2], "Add New Note");
  LoadLanguageFile(files, "limit.lng", table);
  EXPECT_EQ(table[2], "Neue Notiz");
}

TEST(LanguageFileTest, ABytesThatIsNotUtf8IsReadAsWindows1252) {
  fake::FakeFileSystem files;
  // In Windows-1252 E9 is é (U+00E9, in UTF-8 C3 A9) and 80 is the euro sign (U+20AC, E2 82 AC).
  // The second byte tells it from Latin-1, where 80 is a control character.
  files.put("fr.lng", "15=Supprim\xE9 \x80");
  LangTable table;
  LoadLanguageFile(files, "fr.lng", table);
  EXPECT_EQ(table[15], "Supprim\xC3\xA9 \xE2\x82\xAC");
}

TEST(LanguageFileTest, AMissingFileChangesNothingAndAnUnreadableOneFails) {
  fake::FakeFileSystem files;
  LangTable table;
  LoadLanguageFile(files, "missing.lng", table);
  EXPECT_EQ(table[2], "Add New Note");
  // The file must exist, or the load could pass as one of a missing file, which throws nothing.
  // The scripted fault then fails the next read of it.
  files.put("locked.lng", "2=x");
  files.failOn(fake::FakeFileSystem::Op::Read, "locked.lng");
  EXPECT_THROW(LoadLanguageFile(files, "locked.lng", table), FileError);
}

}  // namespace
}  // namespace driftleaf
