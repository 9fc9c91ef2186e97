#include "storage/LegacyNote.h"

#include <algorithm>

#include "model/Codepage.h"
#include "storage/RtfReader.h"
#include "storage/StoreJournal.h"

namespace driftleaf {

namespace {

// Plain text as a rich-edit control loads it: lines end at CR LF, CR or LF, and a line end at
// the very end does not start another line.
std::string PlainTextLines(std::string_view bytes) {
  std::string text = NormaliseLineEnds(bytes);
  if (!text.empty() && !text.ends_with("\r\n"))
    text += "\r\n";
  return text;
}

}  // namespace

std::string ConvertLegacyText(std::string_view bytes) {
  const RtfText rtf = ReadRtf(bytes);
  const bool nothing = std::all_of(rtf.lines.begin(), rtf.lines.end(),
                                   [](const std::string& line) { return line.empty(); });
  if (rtf.outcome != RtfText::Outcome::Text || (nothing && rtf.droppedContent))
    return PlainTextLines(bytes);
  std::string text;
  for (const std::string& line : rtf.lines) {
    text += line;
    text += "\r\n";
  }
  return text;
}

void ConvertLegacyNote(FileSystem& files, const std::string& path) {
  const std::string bytes = files.readFile(path);
  const std::string text = ConvertLegacyText(bytes);
  if (text == bytes)
    return;
  const std::size_t slash = path.rfind('/');
  const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash);
  const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  StoreJournal(files, folder).commit({{name, text}}, false);
}

}  // namespace driftleaf
