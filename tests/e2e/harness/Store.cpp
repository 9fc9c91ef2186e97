/*
 * Writes and reads the note program's store as exact bytes, so that tests can plant a store and
 * compare one. IndexBytes() lays out list.dat and TextBytes() a note's text. WriteStore() puts
 * both on disk, while CanonicalStore() builds the same names and contents in memory. ReadStore()
 * returns the same kind of map from a folder, so the two can be compared directly.
 */
#include "harness/Store.h"

#include <cstdint>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace driftleaf::e2e {
namespace {

// Collects values one per line, each closed by the chosen line end. Fields are known by position
// alone, so a value must hold no line break.
class Lines {
 public:
  explicit Lines(LineEnd ends) : end_(ends == LineEnd::CrLf ? "\r\n" : "\n") {}

  Lines& text(const std::string& value) {
    out_ += value;
    out_ += end_;
    return *this;
  }
  Lines& number(long long value) { return text(std::to_string(value)); }
  // Colours are 32-bit values written as signed numbers.
  Lines& colour(std::uint32_t value) { return number(static_cast<std::int32_t>(value)); }
  const std::string& bytes() const { return out_; }

 private:
  const char* end_;
  std::string out_;
};

}  // namespace

// The header takes 10 lines. Each note adds 16 fixed lines and two counted lists, so one with two
// week days and no months takes 16 + 3 + 1 = 20.
std::string IndexBytes(const StoreSettings& settings, const std::vector<StoredNote>& notes,
                       LineEnd ends) {
  Lines out(ends);
  out.text("2.0")
      .text(settings.languageFile)
      .number(static_cast<long long>(notes.size()))
      .colour(settings.newNoteColor)
      .number(settings.snapToGrid ? 1 : 0)
      .text(settings.newNoteFontName)
      .number(settings.newNoteCharset)
      .number(settings.newNoteFontSize)
      .colour(settings.newNoteFontColor)
      .number(settings.newNoteFontStyle);
  for (const StoredNote& note : notes) {
    out.text(note.fontName)
        .number(note.fontHeight)
        .colour(note.fontColor)
        .number(note.charset)
        .number(note.style)
        .number(note.left)
        .number(note.top)
        .number(note.width)
        .number(note.height)
        .colour(note.color)
        .number(note.zOrder)
        .number(note.alarm.kind)
        .number(note.alarm.hour)
        .number(note.alarm.minute)
        .number(note.alarm.dayOfMonth)
        .number(note.alarm.monthOfYear);
    out.number(static_cast<long long>(note.alarm.weekDays.size()));
    for (int day : note.alarm.weekDays) {
      out.number(day);
    }
    out.number(static_cast<long long>(note.alarm.months.size()));
    for (int month : note.alarm.months) {
      out.number(month);
    }
  }
  return out.bytes();
}

// With CrLf, each '\n' gains a '\r' before it: "a\nb" grows from 3 bytes to 4. The input is
// expected to use bare '\n'.
std::string TextBytes(const std::string& text, LineEnd ends) {
  if (ends == LineEnd::Lf) {
    return text;
  }
  std::string bytes;
  for (char c : text) {
    if (c == '\n') {
      bytes += '\r';
    }
    bytes += c;
  }
  return bytes;
}

void WriteBytes(const std::filesystem::path& file, const std::string& bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << bytes;
  // Flushed before the check, as a write error may not show until the buffer goes out; a failed
  // open is caught here too.
  if (!out.flush()) {
    throw std::runtime_error("cannot write " + file.string());
  }
}

std::string ReadBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    throw std::runtime_error("cannot read " + file.string());
  }
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteStore(const std::filesystem::path& folder, const StoreSettings& settings,
                const std::vector<StoredNote>& notes, LineEnd ends) {
  std::filesystem::create_directories(folder);
  WriteBytes(folder / "list.dat", IndexBytes(settings, notes, ends));
  // A note's file is named by its position, starting at 0.dat. Files already in the folder under
  // higher numbers stay.
  for (std::size_t k = 0; k < notes.size(); ++k) {
    WriteBytes(folder / (std::to_string(k) + ".dat"), TextBytes(notes[k].text, ends));
  }
}

FolderContents ReadFolder(const std::filesystem::path& folder) {
  FolderContents contents;
  // A missing folder gives the same empty result as an empty one.
  if (!std::filesystem::is_directory(folder)) {
    return contents;
  }
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    const std::string name = std::filesystem::relative(entry.path(), folder).string();
    if (entry.is_directory()) {
      // The trailing slash tells a folder from an empty file of the same name.
      contents[name + "/"] = "";
    } else {
      contents[name] = ReadBytes(entry.path());
    }
  }
  return contents;
}

FolderContents ReadStore(const std::filesystem::path& folder) {
  FolderContents contents = ReadFolder(folder);
  // Tests the start of the relative path, so a dot folder at the top goes with its contents, while
  // "sub/.x" stays.
  std::erase_if(contents, [](const auto& entry) { return entry.first.starts_with('.'); });
  return contents;
}

FolderContents CanonicalStore(const StoreSettings& settings, const std::vector<StoredNote>& notes) {
  FolderContents contents;
  contents["list.dat"] = IndexBytes(settings, notes);
  for (std::size_t k = 0; k < notes.size(); ++k) {
    contents[std::to_string(k) + ".dat"] = TextBytes(notes[k].text);
  }
  return contents;
}

}  // namespace driftleaf::e2e
