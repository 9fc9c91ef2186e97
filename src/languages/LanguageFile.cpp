/*
 * Turns a language file's bytes into replaced rows of a caption table. The whole file is read and
 * decoded before the first line is applied, so a failed read leaves the table untouched. Each line
 * is then trimmed, split at its first '=' and stored, or skipped without an error.
 */
#include "languages/LanguageFile.h"

#include <charconv>
#include <cstddef>
#include <string>
#include <string_view>

#include "model/Codepage.h"

namespace driftleaf {

namespace {

bool IsBlank(char c) {
  // Without the cast, bytes from 0x80 up would be negative where char is signed, and UTF-8 letters
  // would be trimmed as blanks.
  return static_cast<unsigned char>(c) <= ' ';
}

std::string_view TrimLeft(std::string_view s) {
  while (!s.empty() && IsBlank(s.front()))
    s.remove_prefix(1);
  return s;
}

std::string_view Trim(std::string_view s) {
  s = TrimLeft(s);
  while (!s.empty() && IsBlank(s.back()))
    s.remove_suffix(1);
  return s;
}

// A decimal integer with an optional sign and nothing else.
bool ParseKey(std::string_view key, int& n) {
  if (!key.empty() && key.front() == '+')
    key.remove_prefix(1);
  if (key.empty())
    return false;
  // A number too large for int fails here, as does "7 " with a blank before the '='.
  const auto result = std::from_chars(key.data(), key.data() + key.size(), n);
  return result.ec == std::errc{} && result.ptr == key.data() + key.size();
}

// " 7= Exit " puts "Exit" in row 7; "7=" empties that row.
void ApplyLine(std::string_view line, LangTable& table) {
  line = Trim(line);
  const std::size_t eq = line.find('=');
  const std::string_view key =
      eq == std::string_view::npos ? std::string_view{} : line.substr(0, eq);
  int n = 0;
  if (!ParseKey(key, n))
    return;
  if (n > LangTable::Rows || n < 1)
    return;
  // A line without '=' never gets here, since its empty key was refused above.
  table.set(n, std::string(TrimLeft(line.substr(eq + 1))));
}

}  // namespace

void LoadLanguageFile(const FileSystem& files, const std::string& path, LangTable& table) {
  if (!files.exists(path))
    return;
  std::string raw;
  try {
    raw = files.readFileUpTo(path, MaxLanguageFileSize);
  } catch (const FileTooLarge&) {
    throw FileError("Cannot read " + path + ": a language file holds a few kilobytes, this one " +
                    "more than " + std::to_string(MaxLanguageFileSize / (1024 * 1024)) + " MB");
  }
  const std::string text = DecodeFileText(raw);
  std::string_view rest = text;
  while (!rest.empty()) {
    // A line ends at CR, LF or CR LF: files written on any system read alike.
    const std::size_t end = rest.find_first_of("\r\n");
    ApplyLine(rest.substr(0, end), table);
    if (end == std::string_view::npos)
      break;
    const bool crLf = rest[end] == '\r' && end + 1 < rest.size() && rest[end + 1] == '\n';
    rest.remove_prefix(end + (crLf ? 2 : 1));
  }
}

}  // namespace driftleaf
