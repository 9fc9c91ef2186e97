#pragma once
// The settings the store keeps beside the notes, the new-note defaults among them, and where
// the store is.

#include <cstdint>
#include <string>

#include "platform/Types.h"

namespace driftleaf {

// The title of the program's own message boxes.
inline constexpr const char* ApplicationTitle = "Driftleaf";
// The index file of the store.
inline constexpr const char* IndexFileName = "list.dat";

// The colour and font that new notes get (the font size in points).
struct NewNoteDefaults {
  Colour NewNoteColor = 0xF0CAA6;
  std::string NewNoteFontName = "Times New Roman";
  std::uint8_t NewNoteFontCharset = 1;
  std::int32_t NewNoteFontSize = 11;
  Colour NewNoteFontColor = 0xFF0000;
  std::uint8_t NewNoteFontStyle = 0;
  friend bool operator==(const NewNoteDefaults&, const NewNoteDefaults&) = default;
};

struct Settings {
  std::string LangFile = "english.lng";  // the language file in use
  NewNoteDefaults Defaults;
  bool SnapToGrid = false;  // the check mark of the tray menu's SnaptoGrid1
  std::string UserFolder;   // the store's folder inside Data/
};

}  // namespace driftleaf
