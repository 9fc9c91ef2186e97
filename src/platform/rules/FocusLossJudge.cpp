/*
 * Latches a focus loss soon after a note click until later input releases it.
 */
#include "platform/rules/FocusLossJudge.h"

namespace driftleaf {

bool FocusLossJudge::holdLoss(Clock::time_point at, bool pointerOnNote, bool keyDown) {
  if (holding_)
    return true;
  holding_ = lastButton_ && at - *lastButton_ <= Soon && pointerOnNote && !keyDown;
  return holding_;
}

bool FocusLossJudge::departs(Input input) {
  if (!holding_)
    return false;
  // Departing input also ends the hold, so the next call returns false.
  holding_ = input == Input::ButtonOnNote || input == Input::ClickModifierKey;
  return !holding_;
}

}  // namespace driftleaf
