// The language files shipped with the program: each holds all 66 rows in order, one "N=text"
// line each, and each row means what english.lng's row means — the same rows empty, the same
// rows ending in "..." (they open a dialog), the months and weekdays in order (Qt's own names
// for each language are the reference), no two items of one menu alike.

#include <QLocale>
#include <QString>
#include <QStringDecoder>

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "languages/LanguageFile.h"
#include "platform/posix/PosixFileSystem.h"

namespace driftleaf {
namespace {

const std::string Folder = DRIFTLEAF_LANGUAGES;

std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The texts of rows 1 to 66 as the file's lines give them; fails the test on a line out of
// order or of another form.
std::vector<std::string> RowsOf(const std::string& file) {
  const std::string bytes = ReadBytes(Folder + "/" + file);
  QStringDecoder utf8(QStringDecoder::Utf8);
  const QString decoded = utf8(QByteArray::fromStdString(bytes));
  EXPECT_FALSE(utf8.hasError()) << file << " is not UTF-8";
  std::vector<std::string> rows(1);
  std::size_t start = 0;
  while (start < bytes.size()) {
    const std::size_t end = bytes.find("\r\n", start);
    if (end == std::string::npos) {
      ADD_FAILURE() << file << ": a line without CR LF at its end";
      break;
    }
    const std::string line = bytes.substr(start, end - start);
    const std::string key = std::to_string(rows.size()) + "=";
    EXPECT_TRUE(line.starts_with(key)) << file << ": line " << rows.size() << " is " << line;
    EXPECT_EQ(line.find_first_of("\t\n\r"), std::string::npos) << file << ": " << line;
    rows.push_back(line.substr(key.size()));
    start = end + 2;
  }
  EXPECT_EQ(rows.size(), 67u) << file;
  rows.resize(67);
  return rows;
}

bool EndsInDots(const std::string& text, const std::string& dots) {
  return text.ends_with(dots) && !text.ends_with(dots + ".");
}

QString Text(const std::string& row) {
  return QString::fromStdString(row).trimmed();
}

class ShippedLanguage : public ::testing::TestWithParam<std::pair<const char*, QLocale::Language>> {
};

TEST_P(ShippedLanguage, HasEveryRowInOrderMeaningWhatEnglishMeans) {
  const auto [file, language] = GetParam();
  const std::vector<std::string> english = RowsOf("english.lng");
  const std::vector<std::string> rows = RowsOf(file);
  for (int n = 1; n <= LangTable::Rows; ++n) {
    const auto i = static_cast<std::size_t>(n);
    SCOPED_TRACE(std::string(file) + " row " + std::to_string(n) + ": " + rows[i]);
    EXPECT_EQ(Text(rows[i]).isEmpty(), Text(english[i]).isEmpty());
    EXPECT_EQ(EndsInDots(rows[i], "..."), EndsInDots(english[i], "..."));
    EXPECT_EQ(EndsInDots(rows[i], ".."), EndsInDots(english[i], ".."));
    EXPECT_EQ(Text(rows[i]).endsWith(':'), Text(english[i]).endsWith(':'));
    EXPECT_EQ(rows[i].find('&'), std::string::npos);
    EXPECT_EQ(rows[i].starts_with(' '), english[i].starts_with(' '));
  }

  // The months (rows 31 to 42) and the weekdays from Monday (43 to 49), as the language names
  // them.
  const QLocale locale(language);
  for (int month = 1; month <= 12; ++month)
    EXPECT_EQ(Text(rows[static_cast<std::size_t>(30 + month)])
                  .compare(locale.standaloneMonthName(month), Qt::CaseInsensitive),
              0)
        << file << " month " << month << ": " << rows[static_cast<std::size_t>(30 + month)];
  for (int day = 1; day <= 7; ++day)
    EXPECT_EQ(Text(rows[static_cast<std::size_t>(42 + day)])
                  .compare(locale.standaloneDayName(day), Qt::CaseInsensitive),
              0)
        << file << " day " << day << ": " << rows[static_cast<std::size_t>(42 + day)];

  // Each menu's items and the alarm dialog's kinds and labels can be told apart.
  const std::vector<std::vector<int>> together = {
      {2, 3, 4, 5, 6, 7, 55, 59, 65},                                // the tray menu
      {2, 8, 9, 10, 11, 12, 13, 14, 15, 58, 61, 62, 66},             // the note menu
      {9, 10, 11, 15, 58, 63, 64},                                   // the edit-mode menu
      {12, 13, 15},                                                  // the selection menu
      {22, 23, 24, 25, 26, 27, 28, 29, 30, 50, 51, 52, 53, 54, 57},  // the alarm dialog
  };
  for (const std::vector<int>& group : together) {
    for (std::size_t a = 0; a < group.size(); ++a)
      for (std::size_t b = a + 1; b < group.size(); ++b)
        EXPECT_NE(Text(rows[static_cast<std::size_t>(group[a])]),
                  Text(rows[static_cast<std::size_t>(group[b])]))
            << file << ": rows " << group[a] << " and " << group[b];
  }

  // The program's reader takes every row as the file writes it.
  PosixFileSystem files;
  LangTable table;
  for (int n = 1; n <= LangTable::Rows; ++n)
    table.set(n, "unset");
  LoadLanguageFile(files, Folder + "/" + file, table);
  for (int n = 1; n <= LangTable::Rows; ++n)
    EXPECT_EQ(QString::fromStdString(table[n]), Text(rows[static_cast<std::size_t>(n)]))
        << file << " row " << n;
}

INSTANTIATE_TEST_SUITE_P(Files, ShippedLanguage,
                         ::testing::Values(std::pair{"english.lng", QLocale::English},
                                           std::pair{"german.lng", QLocale::German},
                                           std::pair{"french.lng", QLocale::French},
                                           std::pair{"spanish.lng", QLocale::Spanish}),
                         [](const auto& test) {
                           std::string name = test.param.first;
                           return name.substr(0, name.find('.'));
                         });

// english.lng holds the built-in texts, so choosing it brings them all back.
TEST(ShippedLanguages, EnglishHoldsTheBuiltInTexts) {
  const std::vector<std::string> english = RowsOf("english.lng");
  const LangTable builtIn;
  for (int n = 1; n <= LangTable::Rows; ++n)
    EXPECT_EQ(english[static_cast<std::size_t>(n)], builtIn[n]) << "row " << n;
}

}  // namespace
}  // namespace driftleaf
