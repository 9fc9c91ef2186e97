#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace driftleaf::e2e {

// The note store as the program keeps it: list.dat (a 10-line header, then one record per note)
// and one text file k.dat per note, every line ending in CR LF. Tests describe a store as a
// small table of these and let WriteStore lay out the bytes.

struct AlarmRule {
  int kind = 0;  // 0 none, 1 every day, 2 every month, 3 every year, 4 specific days
  int hour = 0;
  int minute = 0;
  int dayOfMonth = 1;
  int monthOfYear = 0;
  std::vector<int> weekDays{};  // 0 Monday .. 6 Sunday
  std::vector<int> months{};    // 0 January .. 11 December
};

constexpr std::uint32_t TopmostZOrder = 4294967295u;  // the band above ordinary windows
constexpr std::uint32_t BottomZOrder = 1;             // below every other program's windows

struct StoredNote {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  std::string text;                // lines separated by '\n'
  std::uint32_t color = 0xF0CAA6;  // background, 0x00BBGGRR
  std::uint32_t zOrder = BottomZOrder;
  std::string fontName = "Times New Roman";
  int fontHeight = -15;  // pixels; negative: character height, 11 pt at 96 dpi
  std::uint32_t fontColor = 0xFF0000;
  int charset = 1;
  int style = 0;  // bit 0 bold, 1 italic, 2 underline, 3 strike-out
  AlarmRule alarm{};
};

struct StoreSettings {
  std::string languageFile = "english.lng";
  std::uint32_t newNoteColor = 0xF0CAA6;
  bool snapToGrid = false;
  std::string newNoteFontName = "Times New Roman";
  int newNoteCharset = 1;
  int newNoteFontSize = 11;  // points
  std::uint32_t newNoteFontColor = 0xFF0000;
  int newNoteFontStyle = 0;
};

// Canonical files end every line with CR LF. Plain LF line ends read the same (a reader drops
// the CR and turns lone LFs of a text file into CR LF), so a store written with them comes back
// canonical from the program's next save: that makes a save visible in the bytes.
enum class LineEnd { CrLf, Lf };

std::string IndexBytes(const StoreSettings& settings, const std::vector<StoredNote>& notes,
                       LineEnd ends = LineEnd::CrLf);
std::string TextBytes(const std::string& text, LineEnd ends = LineEnd::CrLf);

// Writes list.dat and 0.dat .. N-1.dat into `folder`, creating it.
void WriteStore(const std::filesystem::path& folder, const StoreSettings& settings,
                const std::vector<StoredNote>& notes, LineEnd ends = LineEnd::CrLf);

// Every file under `folder` (relative name to bytes), folders included as empty entries ending
// in '/'; empty when the folder does not exist.
using FolderContents = std::map<std::string, std::string>;
FolderContents ReadFolder(const std::filesystem::path& folder);
// The store's own files in `folder`: what ReadFolder gives, without the hidden entries (names
// starting with a dot) where the program keeps its save journal.
FolderContents ReadStore(const std::filesystem::path& folder);
std::string ReadBytes(const std::filesystem::path& file);
void WriteBytes(const std::filesystem::path& file, const std::string& bytes);

// What the program's own save produces for the same notes: the canonical files by name.
FolderContents CanonicalStore(const StoreSettings& settings, const std::vector<StoredNote>& notes);

}  // namespace driftleaf::e2e
