#include "storage/RtfTextBuilder.h"

#include <utility>

#include "model/Codepage.h"

namespace driftleaf::rtf {

namespace {

constexpr char32_t Replacement = 0xFFFD;

bool IsHighSurrogate(char32_t u) {
  return u >= 0xD800 && u <= 0xDBFF;
}

bool IsLowSurrogate(char32_t u) {
  return u >= 0xDC00 && u <= 0xDFFF;
}

}  // namespace

void TextBuilder::byte(std::uint8_t b, CodePage page) {
  if (lead_) {
    const auto [lead, leadPage] = *lead_;
    lead_.reset();
    const char32_t c = leadPage.pair(lead, b);
    if (c != Replacement || b >= 0x80) {
      character(c);
      return;
    }
    // An ASCII byte that cannot trail the lead byte stands for itself.
    character(Replacement);
  }
  if (page.isLeadByte(b)) {
    flush();
    lead_ = {b, page};
    return;
  }
  character(page.single(b));
}

void TextBuilder::unit(char16_t u) {
  if (highSurrogate_ != 0 && IsLowSurrogate(u)) {
    const char32_t c = 0x10000 + ((char32_t{highSurrogate_} - 0xD800) << 10) + (u - 0xDC00);
    highSurrogate_ = 0;
    append(c);
    return;
  }
  flush();
  if (IsHighSurrogate(u)) {
    highSurrogate_ = u;
    return;
  }
  character(IsLowSurrogate(u) ? Replacement : u);
}

void TextBuilder::character(char32_t c) {
  flush();
  if (c == '\r' || c == '\n' || c == 0x0B) {
    lineEnd();
  } else if (c == '\t') {
    tab(false);
  } else if (c >= 0x20) {
    append(c);
  }
}

void TextBuilder::tab(bool cellEnd) {
  flush();
  line_ += '\t';
  cellTab_ = cellEnd;
}

void TextBuilder::lineEnd() {
  flush();
  if (cellTab_)
    line_.pop_back();
  cellTab_ = false;
  lines_.push_back(std::move(line_));
  line_.clear();
}

void TextBuilder::breakPair() {
  if (lead_) {
    lead_.reset();
    append(Replacement);
  }
}

std::vector<std::string> TextBuilder::finish() {
  flush();
  if (cellTab_)
    line_.pop_back();
  // The document's last paragraph mark is the one a rich-edit control ends its text with, and
  // starts no line; then, as in the control's list of lines, an empty last line is none.
  if (line_.empty() && !lines_.empty()) {
    line_ = std::move(lines_.back());
    lines_.pop_back();
  }
  if (!line_.empty())
    lines_.push_back(std::move(line_));
  line_.clear();
  cellTab_ = false;
  return std::move(lines_);
}

void TextBuilder::flush() {
  breakPair();
  if (highSurrogate_ != 0) {
    highSurrogate_ = 0;
    append(Replacement);
  }
}

void TextBuilder::append(char32_t c) {
  AppendUtf8(line_, c);
  cellTab_ = false;
}

}  // namespace driftleaf::rtf
