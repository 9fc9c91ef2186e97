#pragma once
// A reader of rich text (RTF) as rich-edit controls and word processors write it, that turns a
// document into the plain lines of its body text. Groups are kept on an explicit stack with a
// depth limit, so hostile nesting cannot exhaust the program's stack; every read stays inside
// the input.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace driftleaf {

struct RtfText {
  enum class Outcome {
    Text,    // the document was read
    NotRtf,  // the bytes do not start a rich-text document
    TooDeep  // groups nest deeper than RtfMaxDepth
  };
  Outcome outcome = Outcome::Text;
  // The paragraphs, in UTF-8, without line ends. The last paragraph mark is the document's own
  // end and starts no line, and an empty last line is none (an empty note has no lines).
  std::vector<std::string> lines;
  // The document held pictures or objects, which have no text.
  bool droppedContent = false;
};

inline constexpr std::size_t RtfMaxDepth = 512;

RtfText ReadRtf(std::string_view bytes);

}  // namespace driftleaf
