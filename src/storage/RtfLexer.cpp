/*
 * Cuts rich text into tokens, one for each call of next(), moving a single position forward
 * through the viewed text. A backslash leads to control(), which passes letters on to word(). The
 * end of the input gives an End token, and so does each call after it.
 */
#include "storage/RtfLexer.h"

#include <algorithm>
#include <cstdint>

namespace driftleaf::rtf {

namespace {

bool IsLetter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

int HexValue(char c) {
  if (IsDigit(c))
    return c - '0';
  if (c >= 'a' && c <= 'f')
    return c - 'a' + 10;
  if (c >= 'A' && c <= 'F')
    return c - 'A' + 10;
  return -1;
}

}  // namespace

Token Lexer::next() {
  while (pos_ < text_.size()) {
    const char c = text_[pos_];
    if (c == '\r' || c == '\n') {
      ++pos_;
      continue;
    }
    if (c == '\\')
      return control();
    ++pos_;
    Token t;
    if (c == '{') {
      t.kind = Token::Kind::GroupOpen;
    } else if (c == '}') {
      t.kind = Token::Kind::GroupClose;
    } else {
      t.kind = Token::Kind::Text;
      t.byte = static_cast<std::uint8_t>(c);
    }
    return t;
  }
  return {};
}

void Lexer::skipBinary(std::int32_t n) {
  if (n <= 0)
    return;
  // The smaller of the two counts keeps pos_ from passing the end. word() has already taken the
  // space after \binN, so the data starts at pos_.
  pos_ += std::min(static_cast<std::size_t>(n), text_.size() - pos_);
}

// At a backslash.
Token Lexer::control() {
  ++pos_;
  if (pos_ >= text_.size())
    return {};  // a backslash that ends the input
  const char c = text_[pos_];
  if (IsLetter(c))
    return word();
  ++pos_;
  Token t;
  if (c == '\'') {
    int value = 0;
    int digits = 0;
    // One hex digit is enough: \'4x gives the byte 4 and leaves the x as text.
    while (digits < 2 && pos_ < text_.size() && HexValue(text_[pos_]) >= 0) {
      value = value * 16 + HexValue(text_[pos_]);
      ++pos_;
      ++digits;
    }
    if (digits > 0) {
      t.kind = Token::Kind::HexByte;
      t.byte = static_cast<std::uint8_t>(value);
      return t;
    }
  }
  // A \' without hex digits ends up here too. Of a CR LF after the backslash only the CR is taken;
  // next() drops the LF.
  t.kind = Token::Kind::Symbol;
  // A backslash before a line break stands for a paragraph end.
  t.symbol = c == '\r' ? '\n' : c;
  return t;
}

// At the first letter of a control word: the letters, an optional signed number and the one
// space that may end it.
Token Lexer::word() {
  Token t;
  t.kind = Token::Kind::Word;
  const std::size_t start = pos_;
  while (pos_ < text_.size() && IsLetter(text_[pos_]))
    ++pos_;
  t.word = text_.substr(start, pos_ - start);
  bool negative = false;
  // A minus sign without a digit after it is left as text.
  if (pos_ + 1 < text_.size() && text_[pos_] == '-' && IsDigit(text_[pos_ + 1])) {
    negative = true;
    ++pos_;
  }
  std::int64_t value = 0;
  while (pos_ < text_.size() && IsDigit(text_[pos_])) {
    t.hasParam = true;
    // Clamping at each digit keeps the 64-bit value from overflowing, however long the number is.
    value = std::min<std::int64_t>(value * 10 + (text_[pos_] - '0'), ParamLimit);
    ++pos_;
  }
  t.param = static_cast<std::int32_t>(negative ? -value : value);
  if (pos_ < text_.size() && text_[pos_] == ' ')
    ++pos_;
  return t;
}

}  // namespace driftleaf::rtf
