// A note's text file read as the store reads it (UTF-8, or Windows-1252 for bytes that are not
// UTF-8; every line end made CR LF). The text is valid UTF-8 with CR LF line ends, and what the
// store writes for it reads back as the same text.

#include <cstddef>
#include <cstdint>
#include <string>

#include "Require.h"
#include "model/Codepage.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace driftleaf;
  using driftleaf::fuzz::Require;
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const std::string text = NormaliseLineEnds(DecodeFileText(bytes));
  Require(DecodeFileText(text) == text, "the text is valid UTF-8");
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r')
      Require(i + 1 < text.size() && text[i + 1] == '\n', "every CR is followed by LF");
    if (text[i] == '\n')
      Require(i > 0 && text[i - 1] == '\r', "every LF follows a CR");
  }
  // The store writes a note's text with its line ends made CR LF: the text itself.
  const std::string written = NormaliseLineEnds(text);
  Require(written == text, "the text is written as it is");
  Require(NormaliseLineEnds(DecodeFileText(written)) == text, "the written file reads back");
  if (DecodeFileText(bytes) == bytes)
    Require(text == NormaliseLineEnds(bytes), "UTF-8 is taken as it is");
  return 0;
}
