// Language files: which lines set which rows.

#include <gtest/gtest.h>

#include "fake/FakeFileSystem.h"
#include "languages/LanguageFile.h"

namespace driftleaf {
namespace {

// Where a line must be ignored, the case names a row whose text would show a wrong match: "-3="
// checks that row 3 keeps its default, "67=" that the last row, 66, does.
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
    // The valid line before it keeps the case's line from being the file's first. The added CR LF
    // gives the "7=" case two CRs before its LF, and neither may stay in the text.
    files.put("de.lng", std::string("10=Copy\r\n") + c.line + "\r\n");
    LangTable table;
    // A known text in row 12 lets the "12 =Hello" case prove that its line was skipped.
    table.set(12, "Copy");
    LoadLanguageFile(files, "de.lng", table);
    EXPECT_EQ(table[c.row], c.text) << c.line;
  }
}

TEST(LanguageFileTest, OnlyTheNamedRowsChangeAndTheLastLineWins) {
  fake::FakeFileSystem files;
  // LF alone ends these lines. The last has no equals sign, no line end and a byte that is not
  // UTF-8, yet the rows before it must still load.
  files.put("two.lng", "2=Neue Notiz\n3=Farbe\n3=Hintergrundfarbe\nCaf\xE9");
  LangTable table;
  LoadLanguageFile(files, "two.lng", table);
  EXPECT_EQ(table[2], "Neue Notiz");
  EXPECT_EQ(table[3], "Hintergrundfarbe");
  for (int row = 4; row <= LangTable::Rows; ++row)
    EXPECT_EQ(table[row], LangTable()[row]);
}

TEST(LanguageFileTest, ABytesThatIsNotUtf8IsReadAsWindows1252) {
  fake::FakeFileSystem files;
  // 0x80 is the euro sign in Windows-1252 but a control character in Latin-1, so it tells the two
  // code pages apart.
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
  files.put("locked.lng", "2=x");
  files.failOn(fake::FakeFileSystem::Op::Read, "locked.lng");
  EXPECT_THROW(LoadLanguageFile(files, "locked.lng", table), FileError);
}

}  // namespace
}  // namespace driftleaf
