#pragma once
// Program-wide state: the note lists and counters, the settings and the caption table. One
// object, owned by the application and passed by reference, so each test builds a fresh one.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "model/LangTable.h"
#include "model/Settings.h"
#include "notes/Selection.h"
#include "platform/Platform.h"
#include "platform/Types.h"

namespace driftleaf {

class Note;
class NoteHost;
class NoteAlarms;
class NoteAlarmDialog;

inline constexpr std::int32_t GridStep = 10;
inline constexpr std::int32_t MeasureLineLimit = 60;
inline constexpr std::int32_t EmptyNoteWidth = 30;
inline constexpr Point CascadeStart{100, 100};

class Program : public Settings {
 public:
  explicit Program(Platform& thePlatform);
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;
  ~Program();

  Platform& platform;
  NoteHost* host = nullptr;                // the controller, while it exists
  NoteAlarms* alarms = nullptr;            // today's alarm plan, while the controller exists
  NoteAlarmDialog* alarmDialog = nullptr;  // the alarm dialog, while it exists

  // The owner of every note window, in order of creation; no note is destroyed while the
  // program runs.
  std::vector<std::unique_ptr<Note>> Notes;

  std::vector<Note*> NoteList;  // every live note, most recently touched first
  std::vector<Note*> UndoList;  // the notes hidden by the last delete
  Selection selection;          // the selected notes and their count
  std::int32_t NextNoteId = 0;  // the last id handed out
  Point CascadePos = CascadeStart;

  LangTable Lang;
  bool NotesLoaded = false;
  bool Closing = false;  // the controller may close; set by Exit and by the session end
  // While every window answers one end of the session: the first answer has written the store,
  // so the store holds every note and the other windows' answers write nothing more.
  bool SessionEndSaved = false;
  // A note's colour, font or alarm dialog shows: the tray menu opens nothing meanwhile.
  bool NoteDialogOpen = false;
};

}  // namespace driftleaf
