#pragma once
// A note's text while no editor holds it: UTF-8 with CR LF between the lines, and where every
// line starts, in bytes and in positions. Positions count UTF-16 code units, a line break as two,
// as the text control counts them. Every question about lines and positions is answered as the
// note's document would answer it, so that it does not matter which of the two holds the text.
// A note of a million lines costs its bytes and four bytes a line (twelve when not ASCII).

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace driftleaf {

class TextLines {
 public:
  TextLines() { assign({}); }

  // Takes valid UTF-8 text. Every line break the document knows (CR LF, a lone CR or LF, the
  // Unicode line and paragraph separators, the document's frame marks U+FDD0 and U+FDD1) ends a
  // line and becomes CR LF.
  void assign(std::string text);
  // Gives the memory back; the text is empty until it is assigned again.
  void release();

  const std::string& text() const { return text_; }
  std::int32_t lineCount() const { return static_cast<std::int32_t>(units_.size()); }
  // Line i without its line end; a line that is not there is empty.
  std::string_view line(std::int32_t i) const;
  // The text's length in positions.
  std::int32_t length() const { return length_; }
  // The position where line i starts, for 0 <= i < lineCount(). Like the document, a line that
  // is not there answers its own number.
  std::int32_t lineIndex(std::int32_t i) const;
  // The length of line i in positions, without its line end.
  std::int32_t lineLength(std::int32_t i) const;
  // The line that holds a position; -1 and positions past the end are in the last line.
  std::int32_t lineFromChar(std::int32_t position) const;
  // A position as the document keeps it: -1 is the end, a position inside a line end or past the
  // text is the end of its line.
  std::int32_t snap(std::int32_t position) const;

 private:
  // Where line `line` starts in text_.
  std::size_t byteStart(std::size_t line) const;

  std::string text_;
  std::vector<std::int32_t> units_;  // where each line starts, in positions
  // Where each line starts in text_; while the text is ASCII it is where it starts in positions.
  std::vector<std::size_t> bytes_;
  bool ascii_ = true;
  std::int32_t length_ = 0;
};

}  // namespace driftleaf
