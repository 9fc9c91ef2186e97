#include "alarms/Ringing.h"

namespace driftleaf {

void StartRinging(Note& note, System& system, Desktop& desktop) {
  // A second start would take the colour shown at that moment as the rest colour.
  if (note.Ringing)
    return;
  note.RestColor = note.window().colour();
  note.BlinkOn = true;
  note.RingColor = note.textControl().font().colour;
  note.Ringing = true;
  if (!note.BlinkTimer)
    note.BlinkTimer = system.createTimer(BlinkInterval, [&note] { Blink(note); });
  note.BlinkTimer->start();
  note.ZOrderAfter = HWND_TOPMOST;
  desktop.restack({{&note.window(), HWND_TOPMOST}});
}

void StopRinging(Note& note) {
  // A quiet note has no rest colour to go back to.
  if (!note.Ringing)
    return;
  note.BlinkTimer->stop();
  note.window().setColour(note.RestColor);
  note.Ringing = false;
  // The window stays where it is until the next re-stacking.
  if (!note.OnTopChecked)
    note.ZOrderAfter = HWND_BOTTOM;
}

void Blink(Note& note) {
  // Nobody sees a hidden note blink: its timer rests instead of waking the program.
  if (!note.window().visible()) {
    note.BlinkTimer->stop();
    return;
  }
  note.window().setColour(note.BlinkOn ? note.RingColor : note.RestColor);
  note.BlinkOn = !note.BlinkOn;
}

void ResumeRinging(Note& note) {
  if (note.Ringing && note.window().visible())
    note.BlinkTimer->start();
}

}  // namespace driftleaf
