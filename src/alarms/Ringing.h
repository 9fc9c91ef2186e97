#pragma once
// A ringing note: it goes above every window and its face alternates every 300 ms between the
// colour of its text and its background colour, until a press on its text silences it.

#include "notes/Note.h"
#include "platform/Desktop.h"
#include "platform/System.h"

namespace driftleaf {

inline constexpr std::int32_t BlinkInterval = 300;  // ms, the note's blink timer

// Starts the blink and puts the note into the topmost band at once, without activating it. A
// note that already rings is left as it is, so that its rest colour stays the one it had.
void StartRinging(Note& note, System& system, Desktop& desktop);

// Ends the blink: the rest colour back, and the band that re-stacking will give it.
void StopRinging(Note& note);

// One blink tick. A hidden (deleted) note's blink stops until ResumeRinging.
void Blink(Note& note);

// A ringing note shown again (brought back by the tray menu's undo) blinks on.
void ResumeRinging(Note& note);

}  // namespace driftleaf
