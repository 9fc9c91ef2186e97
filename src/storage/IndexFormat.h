#pragma once
// The index file list.dat, value by value: one value per line, every line ending in CR LF.

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

#include "model/NoteRecord.h"
#include "model/Settings.h"
#include "platform/Types.h"

namespace driftleaf {

// A value that is not what the index must hold at its place.
class IndexError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Reads values in the order they were written. At the end of the file a number reads as 0 and
// a text as empty; endReached() then tells that the file ended early.
class IndexReader {
 public:
  // The reader only views the text, which must outlive it.
  explicit IndexReader(std::string_view text) : text_(text) {}

  // The whole line up to LF, without its CR characters.
  std::string readText();
  // The next token of at most 32 characters after any characters up to and including the space;
  // the rest of its line is skipped. Throws IndexError unless it is a signed 32-bit integer.
  std::int32_t readInt32();
  // As readInt32, within the signed 64-bit range.
  std::int64_t readInt64();

  bool endReached() const { return endReached_; }
  bool atEnd() const { return pos_ >= text_.size(); }
  // True when nothing but blanks and line ends is left to read.
  bool onlyBlanksLeft() const;

 private:
  std::string_view nextToken();

  std::string_view text_;
  std::size_t pos_ = 0;
  bool endReached_ = false;
};

// Appends values, each on a line of its own ending in CR LF.
class IndexWriter {
 public:
  void text(std::string_view value);
  void number(std::int64_t value);
  const std::string& bytes() const { return bytes_; }

 private:
  std::string bytes_;
};

// The first lines of the index.
struct IndexHeader {
  std::string Version = "2.0";
  std::string LangFile;
  std::int32_t Count = 0;
  NewNoteDefaults Defaults;
  bool SnapToGrid = false;
  friend bool operator==(const IndexHeader&, const IndexHeader&) = default;
};

// The header, read up to and including the language file name (which is applied at once).
void ReadVersionAndLanguage(IndexReader& reader, IndexHeader& header);
// The rest of the header: the count, the new-note defaults and the snap setting.
void ReadHeaderSettings(IndexReader& reader, IndexHeader& header);
FontSpec ReadNoteFont(IndexReader& reader);
NotePlacement ReadNotePlacement(IndexReader& reader);

void WriteHeader(IndexWriter& writer, const IndexHeader& header);
void WriteNoteRecord(IndexWriter& writer, const FontSpec& font, const NotePlacement& placement);

}  // namespace driftleaf
