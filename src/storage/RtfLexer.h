#pragma once
// The tokens of rich text (RTF): braces, control words with their numeric parameter, control
// symbols, bytes given as \'hh and plain text bytes. Line breaks in the source are not text.

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace driftleaf::rtf {

struct Token {
  enum class Kind { End, GroupOpen, GroupClose, Word, Symbol, HexByte, Text };
  Kind kind = Kind::End;
  std::string_view word;  // Word: the letters of the control word
  bool hasParam = false;  // Word: a number followed the letters
  std::int32_t param = 0;
  char symbol = 0;        // Symbol: the character after the backslash; '\n' for a line break
  std::uint8_t byte = 0;  // HexByte and Text
};

class Lexer {
 public:
  // Parameters are clamped to this magnitude, however many digits they have.
  static constexpr std::int32_t ParamLimit = 2147483647;

  // The lexer only views the text, which must outlive it.
  explicit Lexer(std::string_view text) : text_(text) {}

  Token next();
  // Steps over the data of \binN: n bytes, or what is left of the input when that is less.
  void skipBinary(std::int32_t n);

 private:
  Token control();
  Token word();

  std::string_view text_;
  std::size_t pos_ = 0;
};

}  // namespace driftleaf::rtf
