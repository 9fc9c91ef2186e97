#pragma once
// What the notes ask of the alarms: today's plan made again when the rules that count change (a
// note deleted or brought back, a rule confirmed in the alarm dialog), and the end of a note's
// ringing when its text is pressed.

namespace driftleaf {

class Note;

class NoteAlarms {
 public:
  virtual ~NoteAlarms() = default;
  // Rebuilds today's plan over NoteList. Entries that already rang today keep their mark.
  virtual void buildDayPlan() = 0;
  // Silences a ringing note: its rest colour back, its band as Always on Top says.
  virtual void stopRinging(Note& note) = 0;
};

}  // namespace driftleaf
