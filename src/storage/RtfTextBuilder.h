#pragma once
// The plain text a rich-text document reads as, built line by line in UTF-8: bytes decoded in
// their code page (a lead byte waits for its trail byte), UTF-16 units from \uN with surrogate
// pairs joined, tabs and line ends.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "storage/RtfCodepages.h"

namespace driftleaf::rtf {

class TextBuilder {
 public:
  // A text byte of the page.
  void byte(std::uint8_t b, CodePage page);
  // A UTF-16 code unit.
  void unit(char16_t u);
  void character(char32_t c);
  // A tab; one that ends a table cell is dropped when its line ends right after it.
  void tab(bool cellEnd);
  void lineEnd();
  // Something that is not text came between a lead byte and its trail byte.
  void breakPair();

  // The lines. A final line end is the document's own end and starts no line, and an empty
  // last line is none, as in a rich-edit control's list of lines.
  std::vector<std::string> finish();

 private:
  // A lead byte or a high surrogate that nothing completed stands as U+FFFD.
  void flush();
  void append(char32_t c);

  std::vector<std::string> lines_;
  std::string line_;
  std::optional<std::pair<std::uint8_t, CodePage>> lead_;
  char16_t highSurrogate_ = 0;
  bool cellTab_ = false;  // the line ends in the tab of a cell end
};

}  // namespace driftleaf::rtf
