#include "storage/RtfReader.h"

#include <cstdint>
#include <map>
#include <optional>

#include "storage/RtfCodepages.h"
#include "storage/RtfKeywords.h"
#include "storage/RtfLexer.h"
#include "storage/RtfTextBuilder.h"

namespace driftleaf {

namespace {

using rtf::Action;
using rtf::CodePage;
using rtf::Token;

// Where the text of a group goes.
enum class Destination : std::uint8_t {
  Body,       // the document's text
  FontTable,  // font definitions
  Skip,       // nowhere
  Upr,        // nowhere, but a \ud inside it is body text again
};

// What a group inherits from the one around it and may change for itself.
struct Group {
  Destination destination = Destination::Body;
  std::int32_t font = -1;  // -1: the default font
  std::int32_t unicodeSkip = 1;
  bool hidden = false;
};

struct Font {
  std::optional<CodePage> charsetPage;  // from \fcharsetN
  std::optional<CodePage> codePage;     // from \cpgN, which wins
};

class Reader {
 public:
  explicit Reader(std::string_view bytes) : lexer_(bytes) {}
  RtfText read();

 private:
  void text(std::uint8_t b);
  void word(const Token& t);
  // A keyword that opens a destination (or skips one, or binary data): true when it has done so,
  // whatever destination the group is in.
  bool changesDestination(const rtf::Keyword& k, const Token& t);
  // A keyword inside the font table, and one in the document's body.
  void fontTableWord(const rtf::Keyword& k, const Token& t);
  void bodyWord(const rtf::Keyword& k, const Token& t);
  void symbol(char c);
  bool inBody() const { return top().destination == Destination::Body && !top().hidden; }
  Group& top() { return stack_.back(); }
  const Group& top() const { return stack_.back(); }
  CodePage page() const;

  rtf::Lexer lexer_;
  rtf::TextBuilder out_;
  std::vector<Group> stack_;
  std::map<std::int32_t, Font> fonts_;
  // The number of the last \fN in the font table; \fcharset and \cpg after it belong to that font.
  std::int32_t fontBeingDefined_ = 0;
  std::int32_t defaultFont_ = 0;
  CodePage documentPage_ = *CodePage::Find(1252);
  std::int32_t fallbackLeft_ = 0;  // characters after \uN still to be skipped
  bool starred_ = false;           // \* came just before
  bool droppedContent_ = false;
};

RtfText Reader::read() {
  RtfText result;
  for (Token t = lexer_.next(); t.kind != Token::Kind::End; t = lexer_.next()) {
    if (t.kind == Token::Kind::GroupOpen || t.kind == Token::Kind::GroupClose) {
      fallbackLeft_ = 0;
      starred_ = false;
      out_.breakPair();
      if (t.kind == Token::Kind::GroupOpen) {
        // Checked before the push, so 512 groups may be open; one more ends the reading without
        // lines.
        if (stack_.size() >= RtfMaxDepth) {
          result.outcome = RtfText::Outcome::TooDeep;
          return result;
        }
        // The group starts as a copy of the outer one, whose own state is back in force after the
        // pop.
        stack_.push_back(stack_.empty() ? Group{} : top());
        continue;
      }
      stack_.pop_back();
      if (stack_.empty())
        break;  // the document's group is closed: what follows is not part of it
      continue;
    }
    if (stack_.empty())
      break;  // cannot happen: the input starts with a group
    if (fallbackLeft_ > 0) {
      --fallbackLeft_;
      if (t.kind == Token::Kind::Word && t.word == "bin")
        lexer_.skipBinary(t.param);
      continue;
    }
    if (starred_ && !(t.kind == Token::Kind::Symbol && t.symbol == '*')) {
      // An ignorable destination: left out unless it is one this reader takes as text.
      starred_ = false;
      // The word still reaches word(), so \*\shppict also sets droppedContent_.
      if (!(t.kind == Token::Kind::Word && rtf::FindKeyword(t.word).action == Action::Ud))
        top().destination = Destination::Skip;
    }
    switch (t.kind) {
      // There is no breakPair() here, because the two bytes of one character may come as separate
      // tokens, such as \'82\'a0.
      case Token::Kind::Text:
      case Token::Kind::HexByte:
        text(t.byte);
        break;
      case Token::Kind::Word:
        out_.breakPair();
        word(t);
        break;
      case Token::Kind::Symbol:
        symbol(t.symbol);
        break;
      default:
        break;
    }
  }
  result.lines = out_.finish();
  result.droppedContent = droppedContent_;
  return result;
}

// Takes the current font's \cpg page, then its \fcharset page, then the document's page when the
// font is undefined or named no known page.
CodePage Reader::page() const {
  const std::int32_t font = top().font >= 0 ? top().font : defaultFont_;
  const auto it = fonts_.find(font);
  if (it != fonts_.end()) {
    if (it->second.codePage)
      return *it->second.codePage;
    if (it->second.charsetPage)
      return *it->second.charsetPage;
  }
  return documentPage_;
}

void Reader::text(std::uint8_t b) {
  if (!inBody())
    return;
  if (b == '\t') {
    out_.tab(false);
  } else if (b >= 0x20 && b != 0x7F) {
    out_.byte(b, page());
  }
}

void Reader::symbol(char c) {
  switch (c) {
    case '*':
      starred_ = true;
      return;
    case '\\':
    case '{':
    case '}':
      text(static_cast<std::uint8_t>(c));
      return;
    default:
      break;
  }
  out_.breakPair();
  if (!inBody())
    return;
  if (c == '~') {
    out_.character(0x00A0);  // non-breaking space
  } else if (c == '_') {
    out_.character(0x2011);  // non-breaking hyphen
  } else if (c == '\n') {
    out_.lineEnd();
  }
  // \- (an optional hyphen) and every other symbol stand for nothing in plain text.
}

void Reader::word(const Token& t) {
  const rtf::Keyword k = rtf::FindKeyword(t.word);
  if (changesDestination(k, t))
    return;
  if (top().destination == Destination::FontTable)
    fontTableWord(k, t);
  else if (top().destination == Destination::Body)
    bodyWord(k, t);
}

bool Reader::changesDestination(const rtf::Keyword& k, const Token& t) {
  Group& g = top();
  switch (k.action) {
    case Action::Skip:
      g.destination = Destination::Skip;
      return true;
    case Action::Picture:
      droppedContent_ = true;
      g.destination = Destination::Skip;
      return true;
    case Action::FontTable:
      if (g.destination == Destination::Body)
        g.destination = Destination::FontTable;
      return true;
    case Action::Upr:
      if (g.destination == Destination::Body)
        g.destination = Destination::Upr;
      return true;
    case Action::Ud:
      if (g.destination == Destination::Upr)
        g.destination = Destination::Body;
      return true;
    case Action::Binary:
      lexer_.skipBinary(t.param);
      return true;
    default:
      return false;
  }
}

void Reader::fontTableWord(const rtf::Keyword& k, const Token& t) {
  if (k.action == Action::Font) {
    fontBeingDefined_ = t.param;
  } else if (k.action == Action::FontCharset) {
    fonts_[fontBeingDefined_].charsetPage = CodePage::OfCharset(t.param);
  } else if (k.action == Action::FontCodePage) {
    fonts_[fontBeingDefined_].codePage = CodePage::Find(t.param);
  }
}

void Reader::bodyWord(const rtf::Keyword& k, const Token& t) {
  Group& g = top();
  switch (k.action) {
    case Action::Font:
      g.font = t.param;
      break;
    case Action::Plain:
      g.font = -1;
      g.hidden = false;
      break;
    case Action::Hidden:
      g.hidden = !t.hasParam || t.param != 0;
      break;
    case Action::DefaultFont:
      defaultFont_ = t.param;
      break;
    case Action::DocumentPage:
      documentPage_ = CodePage::Find(static_cast<std::int32_t>(k.value)).value_or(documentPage_);
      break;
    case Action::AnsiCodePage:
      documentPage_ = CodePage::Find(t.param).value_or(documentPage_);
      break;
    case Action::UnicodeSkip:
      g.unicodeSkip = t.param < 0 ? 0 : t.param;
      break;
    case Action::Unicode:
      // A signed 16-bit value; then the characters written for readers without Unicode.
      if (t.hasParam && t.param >= -32768 && t.param <= 65535 && !g.hidden)
        out_.unit(static_cast<char16_t>(t.param < 0 ? t.param + 65536 : t.param));
      fallbackLeft_ = g.unicodeSkip;
      break;
    default:
      if (!g.hidden) {
        if (k.action == Action::LineEnd) {
          out_.lineEnd();
        } else if (k.action == Action::Tab || k.action == Action::CellEnd) {
          out_.tab(k.action == Action::CellEnd);
        } else if (k.action == Action::Char) {
          out_.character(k.value);
        }
      }
      break;
  }
}

}  // namespace

// The prefix check makes the first token an opening brace, so the reader has a group on its stack
// before anything asks for the top one.
RtfText ReadRtf(std::string_view bytes) {
  if (!bytes.starts_with("{\\rtf"))
    return {RtfText::Outcome::NotRtf, {}, false};
  return Reader(bytes).read();
}

}  // namespace driftleaf
