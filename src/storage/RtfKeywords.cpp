/*
 * Maps the letters of a control word to what the reader does with it and, for some words, a value:
 * a character's code point or a code page number. The table is constant and searched by halves, so
 * it has to stay in name order. Upper and lower case differ, and a word that is not in the table
 * comes back as Ignore.
 */
#include "storage/RtfKeywords.h"

#include <algorithm>
#include <iterator>

namespace driftleaf::rtf {

namespace {

using enum Action;

// Sorted by name.
constexpr Keyword Keywords[] = {
    {"aftncn", Skip},
    {"aftnsep", Skip},
    {"aftnsepc", Skip},
    {"annotation", Skip},
    {"ansi", DocumentPage, 1252},
    {"ansicpg", AnsiCodePage},
    {"atnauthor", Skip},
    {"atnid", Skip},
    {"bin", Binary},
    {"bkmkend", Skip},
    {"bkmkstart", Skip},
    {"bullet", Char, 0x2022},
    {"cell", CellEnd},
    {"colortbl", Skip},
    {"cpg", FontCodePage},
    {"deff", DefaultFont},
    {"do", Picture},
    {"emdash", Char, 0x2014},
    {"emspace", Char, 0x2003},
    {"endash", Char, 0x2013},
    {"enspace", Char, 0x2002},
    {"f", Font},
    {"fcharset", FontCharset},
    {"filetbl", Skip},
    {"fldinst", Skip},
    {"fonttbl", FontTable},
    {"footer", Skip},
    {"footerf", Skip},
    {"footerl", Skip},
    {"footerr", Skip},
    {"footnote", Skip},
    {"ftncn", Skip},
    {"ftnsep", Skip},
    {"ftnsepc", Skip},
    {"header", Skip},
    {"headerf", Skip},
    {"headerl", Skip},
    {"headerr", Skip},
    {"info", Skip},
    {"ldblquote", Char, 0x201C},
    {"line", LineEnd},
    {"listoverridetable", Skip},
    {"listtable", Skip},
    {"listtext", Skip},
    {"lquote", Char, 0x2018},
    {"ltrmark", Char, 0x200E},
    {"mac", DocumentPage, 10000},
    {"nestcell", CellEnd},
    {"nestrow", LineEnd},
    {"nonshppict", Picture},
    {"object", Picture},
    {"page", LineEnd},
    {"par", LineEnd},
    {"pc", DocumentPage, 437},
    {"pca", DocumentPage, 850},
    {"pict", Picture},
    {"plain", Plain},
    {"pn", Skip},
    {"pntext", Skip},
    {"pntxta", Skip},
    {"pntxtb", Skip},
    {"qmspace", Char, 0x2005},
    {"rdblquote", Char, 0x201D},
    {"revtbl", Skip},
    {"row", LineEnd},
    {"rquote", Char, 0x2019},
    {"rtlmark", Char, 0x200F},
    {"rxe", Skip},
    {"sect", LineEnd},
    {"shppict", Picture},
    {"stylesheet", Skip},
    {"tab", Tab},
    {"tc", Skip},
    {"txe", Skip},
    {"u", Unicode},
    {"uc", UnicodeSkip},
    {"ud", Ud},
    {"upr", Upr},
    {"v", Hidden},
    {"xe", Skip},
    {"zwj", Char, 0x200D},
    {"zwnj", Char, 0x200C},
};

// Compares the names alone, so a search key needs no action or value.
constexpr bool ByName(const Keyword& a, const Keyword& b) {
  return a.name < b.name;
}

// An entry out of place stops the build; otherwise the search could miss words that are in the
// table. A shorter name comes before a longer one that starts with it, as "pc" before "pca".
static_assert(std::is_sorted(std::begin(Keywords), std::end(Keywords), ByName));

}  // namespace

Keyword FindKeyword(std::string_view name) {
  const Keyword key{name};
  const auto it = std::lower_bound(std::begin(Keywords), std::end(Keywords), key, ByName);
  // The search stops at the first name not below the one sought: "b" stops at "bin", which
  // differs, so the key goes back with its default action, Ignore.
  if (it == std::end(Keywords) || it->name != name)
    return key;
  return *it;
}

}  // namespace driftleaf::rtf
