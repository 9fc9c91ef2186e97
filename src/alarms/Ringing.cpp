#include "alarms/Ringing.h"

namespace driftleaf {

void StartRinging(TNote& note, System& system, Desktop& desktop) {
  // A second start would take the colour shown at that moment as the rest colour.
  if (note.Ringing)
    return;
  // 1.
  note.RestColor = note.window().colour();
  // 2.
  note.BlinkOn = true;
  // 3.
  note.RingColor = note.Memo1().font().colour;
  // 4.
  note.Ringing = true;
  // 5.
  if (!note.Timer2)
    note.Timer2 = system.createTimer(BlinkInterval, [&note] { Timer2Timer(note); });
  note.Timer2->start();
  // 6.
  note.ZOrderAfter = HWND_TOPMOST;
  desktop.restack({{&note.window(), HWND_TOPMOST}});
}

void StopRinging(TNote& note) {
  // A quiet note has no rest colour to go back to.
  if (!note.Ringing)
    return;
  // 1.
  note.Timer2->stop();
  // 2.
  note.window().setColour(note.RestColor);
  // 3.
  note.Ringing = false;
  // 4. The window stays where it is until the next re-stacking.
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
