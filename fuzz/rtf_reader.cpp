// The rich-text reader on any bytes: every line it gives is valid UTF-8 without line breaks,
// and the conversion of a legacy text file is stable (a start that ends before the store is
// saved converts the converted file again and must change nothing).

#include <cstddef>
#include <cstdint>
#include <string>

#include "Require.h"
#include "model/Codepage.h"
#include "storage/LegacyNote.h"
#include "storage/RtfReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace driftleaf;
  using driftleaf::fuzz::Require;
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const RtfText rtf = ReadRtf(bytes);
  for (const std::string& line : rtf.lines) {
    Require(DecodeFileText(line) == line, "a line is valid UTF-8");
    Require(line.find_first_of("\r\n") == std::string::npos, "a line holds no line break");
  }
  const std::string text = ConvertLegacyText(bytes);
  Require(text.empty() || text.ends_with("\r\n"), "the converted text ends with a line end");
  // Only a text that is itself rich-text source is read as rich text again.
  if (!text.starts_with("{\\rtf"))
    Require(ConvertLegacyText(text) == text, "converting the converted text changes nothing");
  return 0;
}
