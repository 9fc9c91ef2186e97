/*
 * Stores the text as UTF-8 while callers give positions in UTF-16 units, so edits convert
 * positions to byte offsets first. assign() replaces the text and its split lines together, which
 * keeps them in step. Typing, pasting, clearing and line replacement all pass through edit(),
 * which saves the undo step and reports the change.
 */
#include "fake/FakeTextControl.h"

#include <algorithm>

namespace driftleaf::fake {

namespace {

bool Continuation(char c) {
  return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// UTF-16 code units of the character that starts with this byte.
std::int32_t Units(char lead) {
  // A lead byte of F0 or more starts a four-byte character, which UTF-16 writes as a surrogate
  // pair.
  return static_cast<unsigned char>(lead) >= 0xF0 ? 2 : 1;
}

// The byte offset of a position (UTF-16 code units) in UTF-8 text.
std::size_t ByteOffset(const std::string& text, std::int32_t position) {
  // In "aé😀b" position 4 is byte 7 (1 + 2 + 4). Position 3, inside the pair, also gives 7, and a
  // position past the end gives the text's size.
  std::size_t i = 0;
  for (std::int32_t p = 0; p < position && i < text.size();) {
    p += Units(text[i]);
    ++i;
    while (i < text.size() && Continuation(text[i]))
      ++i;
  }
  return i;
}

std::int32_t Positions(std::string_view text) {
  std::int32_t units = 0;
  for (const char c : text) {
    if (!Continuation(c))
      units += Units(c);
  }
  return units;
}

}  // namespace

void FakeTextControl::assign(std::string text) {
  text_ = std::move(text);
  lines_.clear();
  std::string_view rest = text_;
  // Text ending in a break gets a last empty line, and empty text gives one empty line, so lines_
  // is never empty afterwards.
  for (;;) {
    const std::size_t end = rest.find("\r\n");
    lines_.emplace_back(rest.substr(0, end));
    if (end == std::string_view::npos)
      break;
    rest.remove_prefix(end + 2);
  }
  const std::int32_t size = length();
  selStart = std::min(selStart, size);
  selEnd = std::min(selEnd, size);
}

void FakeTextControl::setText(std::string text) {
  undo_.reset();
  selStart = selEnd = 0;
  assign(std::move(text));
  paintingAtChange.push_back(painting);
  events_.textChanged();
}

std::string FakeTextControl::line(std::int32_t i) const {
  ++linesRead;
  return lines_.at(static_cast<std::size_t>(i));
}

std::int32_t FakeTextControl::length() const {
  return Positions(text_);
}

void FakeTextControl::setSelection(std::int32_t start, std::int32_t end) {
  const std::int32_t size = length();
  // A negative bound means the end: (0, -1) on five characters of one unit selects 0 to 5. The
  // start may lie after the end, so users of the selection order the two themselves.
  selStart = start < 0 ? size : std::min(start, size);
  selEnd = end < 0 ? size : std::min(end, size);
}

std::int32_t FakeTextControl::lineFromChar(std::int32_t position) const {
  std::int32_t start = 0;
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    const std::int32_t next = start + Positions(lines_[i]) + 2;
    if (position < next)
      return static_cast<std::int32_t>(i);
    start = next;
  }
  return lineCount() - 1;
}

std::int32_t FakeTextControl::lineIndex(std::int32_t line) const {
  std::int32_t start = 0;
  for (std::int32_t i = 0; i < line; ++i)
    start += Positions(lines_.at(static_cast<std::size_t>(i))) + 2;
  return start;
}

void FakeTextControl::edit(std::int32_t from, std::int32_t to, std::string_view inserted) {
  // Saved before the text or selection changes; it replaces the earlier step.
  undo_ = Undo{text_, selStart, selEnd};
  std::string text = text_;
  const std::size_t a = ByteOffset(text, from), b = ByteOffset(text, to);
  text.replace(a, b - a, inserted);
  assign(std::move(text));
  selStart = selEnd = from + Positions(inserted);
  modified_ = true;
  paintingAtChange.push_back(painting);
  events_.textChanged();
}

void FakeTextControl::replaceLine(std::int32_t i, std::string_view text) {
  const std::int32_t start = lineIndex(i);
  // edit() moves the caret behind the inserted text, so the selection is kept here and put back.
  const std::int32_t keepStart = selStart, keepEnd = selEnd;
  edit(start, start + Positions(lines_.at(static_cast<std::size_t>(i))), text);
  selStart = keepStart;
  selEnd = keepEnd;
}

void FakeTextControl::undo() {
  if (!undo_)
    return;
  Undo other{text_, selStart, selEnd};
  // A copy, because the next assignment overwrites undo_.
  const Undo back = *undo_;
  undo_ = other;  // undoing again takes the undo back
  assign(back.text);
  selStart = back.selStart;
  selEnd = back.selEnd;
  modified_ = true;
  paintingAtChange.push_back(painting);
  events_.textChanged();
}

void FakeTextControl::type(std::string_view typed) {
  edit(std::min(selStart, selEnd), std::max(selStart, selEnd), typed);
}

void FakeTextControl::copy() {
  if (selStart == selEnd)
    return;
  const std::int32_t from = std::min(selStart, selEnd), to = std::max(selStart, selEnd);
  const std::size_t a = ByteOffset(text_, from), b = ByteOffset(text_, to);
  clipboard_ = text_.substr(a, b - a);
}

void FakeTextControl::cut() {
  copy();
  clear();
}

void FakeTextControl::paste() {
  // Returning here keeps the selected text; typing an empty string would delete it.
  if (!clipboard_ || clipboard_->empty())
    return;
  type(*clipboard_);
}

void FakeTextControl::clear() {
  if (selStart == selEnd)
    return;
  type("");
}

void FakeTextControl::setRedraw(bool on) {
  // Only a switch from on to off counts, so two calls with false in a row add one.
  if (painting && !on)
    ++suspensions;
  painting = on;
}

}  // namespace driftleaf::fake
