#pragma once
// What the rich-text reader does with each control word it knows; every other one is ignored.

#include <string_view>

namespace driftleaf::rtf {

enum class Action {
  Ignore,
  Skip,          // a destination that is not body text: the group is left out
  Picture,       // a picture or object: left out, and the document held more than its text
  FontTable,     // the font table, read for the code page of each font
  Upr,           // \upr: a group of a text for old readers beside its \ud form
  Ud,            // \ud: the Unicode form inside \upr
  LineEnd,       // the end of a line (paragraph, line break, row, section, page)
  Tab,           // a tab
  CellEnd,       // the end of a table cell: a tab, dropped at the end of its row
  Char,          // one character, in `value`
  Font,          // \fN
  FontCharset,   // \fcharsetN in the font table
  FontCodePage,  // \cpgN in the font table
  DocumentPage,  // \ansi, \mac, \pc, \pca: the code page in `value`
  AnsiCodePage,  // \ansicpgN
  DefaultFont,   // \deffN
  UnicodeSkip,   // \ucN
  Unicode,       // \uN
  Binary,        // \binN
  Plain,         // \plain
  Hidden,        // \v, \v0
};

struct Keyword {
  std::string_view name;
  Action action = Action::Ignore;
  char32_t value = 0;
};

// The entry for a control word; Ignore when it is not known.
Keyword FindKeyword(std::string_view name);

}  // namespace driftleaf::rtf
