#include "platform/rules/TextLines.h"

#include <algorithm>

namespace driftleaf {
namespace {

constexpr std::string_view LineEnd = "\r\n";

// The length in bytes of the line break at the start of `rest`, or 0. CR LF is one break.
std::size_t BreakAt(std::string_view rest) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(rest[i]); };
  switch (byte(0)) {
    case '\r':
      return rest.size() > 1 && rest[1] == '\n' ? 2 : 1;
    case '\n':
      return 1;
    case 0xE2:  // U+2028, U+2029
      return rest.size() > 2 && byte(1) == 0x80 && (byte(2) == 0xA8 || byte(2) == 0xA9) ? 3 : 0;
    case 0xEF:  // U+FDD0, U+FDD1
      return rest.size() > 2 && byte(1) == 0xB7 && (byte(2) == 0x90 || byte(2) == 0x91) ? 3 : 0;
    default:
      return 0;
  }
}

bool MayBreak(unsigned char c) {
  return c == '\r' || c == '\n' || c == 0xE2 || c == 0xEF;
}

// UTF-16 code units of the character a byte starts (0 for a continuation byte).
std::int32_t Units(unsigned char c) {
  if ((c & 0xC0) == 0x80)
    return 0;
  return c >= 0xF0 ? 2 : 1;
}

// Every line break as CR LF; the text as it is when it has no other kind (as a stored note has).
std::string Normalised(std::string text) {
  std::size_t size = 0;
  bool rewrite = false;
  for (std::size_t i = 0; i < text.size();) {
    const auto c = static_cast<unsigned char>(text[i]);
    const std::size_t brk = MayBreak(c) ? BreakAt(std::string_view(text).substr(i)) : 0;
    if (brk == 0) {
      ++size;
      ++i;
      continue;
    }
    rewrite = rewrite || brk != 2 || c != '\r';
    size += LineEnd.size();
    i += brk;
  }
  if (!rewrite)
    return text;
  std::string out;
  out.reserve(size);
  const std::string_view in = text;
  for (std::size_t i = 0; i < in.size();) {
    const auto c = static_cast<unsigned char>(in[i]);
    const std::size_t brk = MayBreak(c) ? BreakAt(in.substr(i)) : 0;
    if (brk == 0) {
      out += in[i++];
    } else {
      out.append(LineEnd);
      i += brk;
    }
  }
  return out;
}

}  // namespace

void TextLines::assign(std::string text) {
  text_ = Normalised(std::move(text));
  bytes_.assign(1, 0);
  units_.assign(1, 0);
  std::int32_t units = 0;
  const char* const begin = text_.data();
  const char* const end = begin + text_.size();
  ascii_ = true;
  for (const char* p = begin; p < end; ++p) {
    const auto c = static_cast<unsigned char>(*p);
    if (c == '\r') {  // always followed by its LF now
      ++p;
      units += static_cast<std::int32_t>(LineEnd.size());
      if (!ascii_)
        bytes_.push_back(static_cast<std::size_t>(p + 1 - begin));
      units_.push_back(units);
    } else if (c < 0x80) {
      ++units;
    } else {
      if (ascii_) {
        // Bytes and positions part here: the line starts so far are the same in both.
        bytes_.assign(units_.begin(), units_.end());
        ascii_ = false;
      }
      units += Units(c);
    }
  }
  if (ascii_)
    std::vector<std::size_t>().swap(bytes_);
  length_ = units;
}

std::size_t TextLines::byteStart(std::size_t line) const {
  return ascii_ ? static_cast<std::size_t>(units_[line]) : bytes_[line];
}

void TextLines::release() {
  std::string().swap(text_);
  std::vector<std::size_t>().swap(bytes_);
  std::vector<std::int32_t>{0}.swap(units_);
  ascii_ = true;
  length_ = 0;
}

std::string_view TextLines::line(std::int32_t i) const {
  if (i < 0 || i >= lineCount())
    return {};
  const auto n = static_cast<std::size_t>(i);
  const std::size_t start = byteStart(n);
  const std::size_t end = n + 1 < units_.size() ? byteStart(n + 1) - LineEnd.size() : text_.size();
  return std::string_view(text_).substr(start, end - start);
}

std::int32_t TextLines::lineIndex(std::int32_t i) const {
  if (i < 0 || i >= lineCount())
    return i;
  return units_[static_cast<std::size_t>(i)];
}

std::int32_t TextLines::lineLength(std::int32_t i) const {
  if (i < 0 || i >= lineCount())
    return 0;
  const auto n = static_cast<std::size_t>(i);
  const std::int32_t end =
      n + 1 < units_.size() ? units_[n + 1] - static_cast<std::int32_t>(LineEnd.size()) : length_;
  return end - units_[n];
}

std::int32_t TextLines::lineFromChar(std::int32_t position) const {
  if (position < 0)
    return lineCount() - 1;
  const auto after = std::upper_bound(units_.begin(), units_.end(), position);
  return static_cast<std::int32_t>(after - units_.begin()) - 1;
}

std::int32_t TextLines::snap(std::int32_t position) const {
  if (position < 0)
    return length_;
  const std::int32_t line = lineFromChar(position);
  return lineIndex(line) + std::min(position - lineIndex(line), lineLength(line));
}

}  // namespace driftleaf
