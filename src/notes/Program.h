#pragma once
// Program-wide state: the note lists and counters, the new-note defaults and settings. One
// object, owned by the application and passed by reference, so each test builds a fresh one.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "languages/LangTable.h"
#include "platform/Platform.h"
#include "platform/Types.h"

namespace driftleaf {

class TNote;
class NoteHost;
class AlarmHooks;

// The title of the program's own message boxes.
inline constexpr const char* ApplicationTitle = "Driftleaf";
// The index file of the store.
inline constexpr const char* IndexFileName = "list.dat";

inline constexpr std::int32_t GridStep = 10;
inline constexpr std::int32_t MeasureLineLimit = 60;
inline constexpr std::int32_t EmptyNoteWidth = 30;
inline constexpr Point CascadeStart{100, 100};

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

class Program {
 public:
  explicit Program(Platform& thePlatform);
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;
  ~Program();

  Platform& platform;
  NoteHost* host = nullptr;      // the controller, while it exists
  AlarmHooks* alarms = nullptr;  // the alarms, while they exist

  // The owner of every note window, in order of creation; no note is destroyed while the
  // program runs.
  std::vector<std::unique_ptr<TNote>> Notes;

  std::vector<TNote*> NoteList;  // every live note, most recently touched first
  std::vector<TNote*> UndoList;  // the notes hidden by the last delete
  std::int32_t SelectedCount = 0;
  std::int32_t NextNoteId = 0;  // the last id handed out
  NewNoteDefaults Defaults;
  Point CascadePos = CascadeStart;
  bool SnapToGrid = false;  // the check mark of the tray menu's SnaptoGrid1

  LangTable Lang;
  std::string LangFile = "english.lng";
  std::string UserFolder;
  bool NotesLoaded = false;
  bool Closing = false;  // the controller may close; set by Exit and by the session end
  // A note's colour, font or alarm dialog shows: the tray menu opens nothing meanwhile.
  bool NoteDialogOpen = false;
};

}  // namespace driftleaf
