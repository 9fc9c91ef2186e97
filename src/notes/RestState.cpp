// A note at rest: the colour and band a ringing or edited note goes back to, which the store
// writes so that a note saved while it blinks or is edited comes back as it was before.

#include "notes/Note.h"

namespace driftleaf {

Colour Note::restingColour() const {
  return Ringing ? RestColor : window().colour();
}

// A ringing or edited note lies in the topmost band only for the while; at rest it is topmost
// only when "Always on Top" is ticked.
ZOrder Note::restingBand() const {
  if (!Ringing && !Editing)
    return ZOrderAfter;
  return OnTopChecked ? HWND_TOPMOST : HWND_BOTTOM;
}

void Note::setRestingColour(Colour colour) {
  if (!Ringing) {
    window().setColour(colour);
    return;
  }
  RestColor = colour;
  // The face shows the rest colour until the next blink tick paints the ring colour.
  if (BlinkOn)
    window().setColour(colour);
}

}  // namespace driftleaf
