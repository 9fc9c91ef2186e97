/*
 * Reads and writes the index as a bare sequence of lines. No line names its value, so the order of
 * the calls is the format: a value added or moved in a reading function needs the same change in
 * its writing counterpart. The reading functions share one IndexReader, whose position only moves
 * forward; numbers go through nextToken and ParseInteger, texts through readText. Running out of
 * input does not throw but sets a flag that stays set, so callers check endReached() afterwards,
 * while a malformed number throws IndexError.
 */
#include "storage/IndexFormat.h"

#include <charconv>
#include <limits>

namespace driftleaf {

namespace {

// A signed 64-bit value takes at most 20 characters, so no number from IndexWriter is cut.
constexpr std::size_t MaxTokenLength = 32;

bool IsBlank(char c) {
  // Where char is signed, bytes from 0x80 up would be negative and count as blanks without the
  // cast.
  return static_cast<unsigned char>(c) <= ' ';
}

template <typename Int>
Int ParseInteger(std::string_view token) {
  if (token.empty())
    return 0;  // the end of the file
  std::string_view digits = token;
  bool negative = false;
  if (digits.front() == '+' || digits.front() == '-') {
    negative = digits.front() == '-';
    digits.remove_prefix(1);
  }
  // Accumulate as a negative number so that the smallest value of Int fits.
  Int value = 0;
  // A sign with no digits after it is rejected.
  bool ok = !digits.empty();
  for (const char c : digits) {
    if (c < '0' || c > '9') {
      ok = false;
      break;
    }
    const Int digit = c - '0';
    // Tests before multiplying, as signed overflow is undefined. For 32 bits and value -214748364,
    // digit 8 gives the limit -214748364 and passes, while digit 9 gives -214748363 and fails.
    if (value < (std::numeric_limits<Int>::min() + digit) / 10) {
      ok = false;
      break;
    }
    value = value * 10 - digit;
  }
  if (ok && !negative) {
    // 2147483648 without a minus gets this far in 32 bits, but its positive value does not fit.
    if (value == std::numeric_limits<Int>::min()) {
      ok = false;
    } else {
      value = -value;
    }
  }
  if (!ok)
    throw IndexError("'" + std::string(token) + "' is not a valid integer value");
  return value;
}

// Out-of-range numbers wrap instead of failing: 256 becomes 0 and -1 becomes 255.
std::uint8_t Low8(std::int32_t value) {
  return static_cast<std::uint8_t>(value & 0xFF);
}

}  // namespace

// Looks ahead without moving pos_ or setting endReached_.
bool IndexReader::onlyBlanksLeft() const {
  for (std::size_t i = pos_; i < text_.size(); ++i) {
    if (!IsBlank(text_[i]))
      return false;
  }
  return true;
}

// An empty line also gives an empty text, but only a read that starts at the end sets endReached_.
std::string IndexReader::readText() {
  if (atEnd()) {
    endReached_ = true;
    return {};
  }
  std::string line;
  while (pos_ < text_.size() && text_[pos_] != '\n') {
    if (text_[pos_] != '\r')
      line += text_[pos_];
    ++pos_;
  }
  if (pos_ < text_.size())
    ++pos_;  // the LF
  return line;
}

std::string_view IndexReader::nextToken() {
  // This crosses line ends, so an empty line before a number is passed over.
  while (pos_ < text_.size() && IsBlank(text_[pos_]))
    ++pos_;
  if (atEnd()) {
    endReached_ = true;
    return {};
  }
  const std::size_t start = pos_;
  while (pos_ < text_.size() && !IsBlank(text_[pos_]) && pos_ - start < MaxTokenLength)
    ++pos_;
  const std::string_view token = text_.substr(start, pos_ - start);
  // The rest of the line, up to and including its LF.
  while (pos_ < text_.size() && text_[pos_] != '\n')
    ++pos_;
  // Leaves the position at the start of the next line, where a following readText must begin.
  if (pos_ < text_.size())
    ++pos_;
  return token;
}

std::int32_t IndexReader::readInt32() {
  return ParseInteger<std::int32_t>(nextToken());
}

std::int64_t IndexReader::readInt64() {
  return ParseInteger<std::int64_t>(nextToken());
}

void IndexWriter::text(std::string_view value) {
  bytes_ += value;
  bytes_ += "\r\n";
}

void IndexWriter::number(std::int64_t value) {
  // Large enough for any 64-bit value, so the result's error code needs no check.
  char buffer[24];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  bytes_.append(buffer, result.ptr);
  bytes_ += "\r\n";
}

void ReadVersionAndLanguage(IndexReader& reader, IndexHeader& header) {
  header.Version = reader.readText();
  header.LangFile = reader.readText();
}

// Fills the header field by field, so when a number throws, the fields before it keep what was
// read; NoteStore::LoadNotes relies on this.
void ReadHeaderSettings(IndexReader& reader, IndexHeader& header) {
  header.Count = reader.readInt32();
  header.Defaults.NewNoteColor = static_cast<Colour>(reader.readInt32());
  header.SnapToGrid = Low8(reader.readInt32()) != 0;
  header.Defaults.NewNoteFontName = reader.readText();
  header.Defaults.NewNoteFontCharset = Low8(reader.readInt32());
  header.Defaults.NewNoteFontSize = reader.readInt32();
  header.Defaults.NewNoteFontColor = static_cast<Colour>(reader.readInt32());
  header.Defaults.NewNoteFontStyle = Low8(reader.readInt32());
}

FontSpec ReadNoteFont(IndexReader& reader) {
  FontSpec font;
  font.name = reader.readText();
  font.height = reader.readInt32();
  font.colour = static_cast<Colour>(reader.readInt32());
  font.charset = Low8(reader.readInt32());
  font.style = Low8(reader.readInt32());
  return font;
}

NotePlacement ReadNotePlacement(IndexReader& reader) {
  NotePlacement p;
  p.Left = reader.readInt32();
  p.Top = reader.readInt32();
  p.Width = reader.readInt32();
  p.Height = reader.readInt32();
  p.Color = static_cast<Colour>(reader.readInt32());
  p.ZOrderAfter = static_cast<ZOrder>(static_cast<std::uint64_t>(reader.readInt64()));
  p.Alarm.Kind = Low8(reader.readInt32());
  p.Alarm.Hour = reader.readInt32();
  p.Alarm.Minute = reader.readInt32();
  p.Alarm.DayOfMonth = reader.readInt32();
  p.Alarm.MonthOfYear = reader.readInt32();
  // The counts come from the file: entries are appended one by one, so a hostile count ends at
  // the end of the file instead of reserving memory for it; the list then ends with the file,
  // which the reader marks as ended early.
  const auto readList = [&reader](std::vector<Tint>& list) {
    const std::int32_t count = reader.readInt32();
    for (std::int32_t i = 0; i < count && !reader.endReached(); ++i) {
      const std::int32_t value = reader.readInt32();
      // The read itself may have met the end, and its 0 is then no entry.
      if (!reader.endReached())
        list.push_back(Tint{value});
    }
  };
  readList(p.Alarm.WeekDays);
  readList(p.Alarm.Months);
  return p;
}

void WriteHeader(IndexWriter& writer, const IndexHeader& header) {
  writer.text(header.Version);
  writer.text(header.LangFile);
  writer.number(header.Count);
  writer.number(static_cast<std::int32_t>(header.Defaults.NewNoteColor));
  writer.number(header.SnapToGrid ? 1 : 0);
  writer.text(header.Defaults.NewNoteFontName);
  writer.number(header.Defaults.NewNoteFontCharset);
  writer.number(header.Defaults.NewNoteFontSize);
  writer.number(static_cast<std::int32_t>(header.Defaults.NewNoteFontColor));
  writer.number(header.Defaults.NewNoteFontStyle);
}

// Writes in one go what ReadNoteFont and then ReadNotePlacement read back.
void WriteNoteRecord(IndexWriter& writer, const FontSpec& font, const NotePlacement& p) {
  writer.text(font.name);
  writer.number(font.height);
  writer.number(static_cast<std::int32_t>(font.colour));
  writer.number(font.charset);
  writer.number(font.style);
  writer.number(p.Left);
  writer.number(p.Top);
  writer.number(p.Width);
  writer.number(p.Height);
  writer.number(static_cast<std::int32_t>(p.Color));
  // A value with bit 63 set is written as a negative number, because readInt64 takes only the
  // signed range; the casts in ReadNotePlacement restore the bits.
  writer.number(static_cast<std::int64_t>(std::uint64_t{p.ZOrderAfter}));
  writer.number(p.Alarm.Kind);
  writer.number(p.Alarm.Hour);
  writer.number(p.Alarm.Minute);
  writer.number(p.Alarm.DayOfMonth);
  writer.number(p.Alarm.MonthOfYear);
  writer.number(static_cast<std::int64_t>(p.Alarm.WeekDays.size()));
  for (const Tint& day : p.Alarm.WeekDays)
    writer.number(day.Value);
  writer.number(static_cast<std::int64_t>(p.Alarm.Months.size()));
  for (const Tint& month : p.Alarm.Months)
    writer.number(month.Value);
}

}  // namespace driftleaf
