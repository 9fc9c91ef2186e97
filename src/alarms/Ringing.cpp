#include "alarms/Ringing.h"

namespace driftleaf {

void StartRinging(TNote& note, System& system, Desktop& desktop) {
  // A second start would take the colour shown at that moment as the rest colour.
  if (note.Ringing)
    return;
  note.RestColor = note.window().colour();
  note.BlinkOn = true;
  note.RingColor = note.Memo1().font().colour;
  note.Ringing = true;
  if (!note.Timer2)
    note.Timer2 = system.createTimer(BlinkInterval, [&note] { Timer2Timer(note); });
  note.Timer2->start();
  note.ZOrderAfter = HWND_TOPMOST;
  desktop.restack({{&note.window(), HWND_TOPMOST}});
}

void StopRinging(TNote& note) {
  // A quiet note has no rest colour to go back to.
  if (!note.Ringing)
    return;
  note.Timer2->stop();
  note.window().setColour(note.RestColor);
  note.Ringing = false;
  // The window stays where it is until the next re-stacking.
  if (!note.Alwaysontop1Checked)
    note.ZOrderAfter = HWND_BOTTOM;
}

void Timer2Timer(TNote& note) {
  // Nobody sees a hidden note blink: its timer rests instead of waking the program.
  if (!note.window().visible()) {
    note.Timer2->stop();
    return;
  }
  note.window().setColour(note.BlinkOn ? note.RingColor : note.RestColor);
  note.BlinkOn = !note.BlinkOn;
}

void ResumeRinging(TNote& note) {
  if (note.Ringing && note.window().visible())
    note.Timer2->start();
}

}  // namespace driftleaf
