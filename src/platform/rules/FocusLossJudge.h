#pragma once
// Whether the program's loss of the focus is the user moving to another program. Some desktops
// give the focus back to another program's window right after a click on a note (that program
// takes it back, or its window manager gives it back): the user has not moved away, and what the
// program does when the user leaves it (clearing the selection, folding the note) must not
// happen. Plain C++: the Qt side gives the facts.

#include <chrono>
#include <optional>

namespace driftleaf {

class FocusLossJudge {
 public:
  using Clock = std::chrono::steady_clock;
  // How long after a button on a note a loss of the focus counts as following from it: the
  // other program takes the focus within tens of milliseconds, and Qt reports a loss 100 ms
  // after the X server, in case the focus comes back.
  static constexpr std::chrono::milliseconds Soon{500};

  // A button was pressed or released on a note.
  void buttonOnNote(Clock::time_point at) { lastButton_ = at; }
  // A key reached a note: a loss after it may be the user's (Alt+Tab starts on the note).
  void keyOnNote() { lastButton_.reset(); }

  // The program lost the focus at `at`. `pointerOnNote`: the pointer is on the note of the last
  // button; `keyDown`: a key other than Ctrl and Shift is held. True when the loss is not the
  // user's: it comes soon after a button on a note, the pointer is still on that note, and no
  // key is involved. Such a loss is held until the user moves away or the focus comes back.
  bool holdLoss(Clock::time_point at, bool pointerOnNote, bool keyDown);
  bool holding() const { return holding_; }

  // What the user does while a loss is held.
  enum class Input {
    ButtonOnNote,      // the user goes on clicking notes
    ButtonElsewhere,   // a click into another program or the desktop
    ClickModifierKey,  // Ctrl or Shift, which go with clicks on notes
    OtherKey,          // typing into another program, Alt+Tab
  };
  // True when the input shows the user has moved away: the held loss is then the user's.
  bool departs(Input input);

  // The program has the focus again: nothing is held.
  void regained() { holding_ = false; }

 private:
  std::optional<Clock::time_point> lastButton_;
  bool holding_ = false;
};

}  // namespace driftleaf
