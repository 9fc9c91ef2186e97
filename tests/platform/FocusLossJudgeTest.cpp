// The judgement of a loss of the focus: right after a click on a note, with the pointer still on
// it and no key involved, the loss is not the user's and is held until the user moves away.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "platform/rules/FocusLossJudge.h"

namespace driftleaf {
namespace {

using namespace std::chrono_literals;
using Clock = FocusLossJudge::Clock;

struct Loss {
  std::string name;
  bool clicked;                // a button on a note came before
  Clock::duration afterClick;  // how long before the loss
  bool keyOnNoteAfterClick;    // a key reached a note after the button
  bool pointerOnNote;
  bool keyDown;
  bool held;
};

TEST(FocusLossJudge, HoldsOnlyALossRightAfterAClickWithThePointerStillOnTheNote) {
  const Loss cases[] = {
      {"the other program takes the focus back", true, 150ms, false, true, false, true},
      {"at the end of the time", true, FocusLossJudge::Soon, false, true, false, true},
      {"a late loss", true, FocusLossJudge::Soon + 1ms, false, true, false, false},
      {"the pointer off the note", true, 150ms, false, false, false, false},
      {"a key held (Alt+Tab)", true, 150ms, false, true, true, false},
      {"a key on the note after the click", true, 150ms, true, true, false, false},
      {"no click before", false, 150ms, false, true, false, false},
  };
  const Clock::time_point click = Clock::now();
  for (const Loss& loss : cases) {
    SCOPED_TRACE(loss.name);
    FocusLossJudge judge;
    if (loss.clicked)
      judge.buttonOnNote(click);
    if (loss.keyOnNoteAfterClick)
      judge.keyOnNote();
    EXPECT_EQ(judge.holdLoss(click + loss.afterClick, loss.pointerOnNote, loss.keyDown), loss.held);
    EXPECT_EQ(judge.holding(), loss.held);
  }
}

TEST(FocusLossJudge, AHeldLossEndsWhenTheUserMovesAwayOrTheFocusComesBack) {
  using Input = FocusLossJudge::Input;
  struct Case {
    Input input;
    bool departs;
  };
  const Case cases[] = {{Input::ButtonOnNote, false},
                        {Input::ClickModifierKey, false},
                        {Input::ButtonElsewhere, true},
                        {Input::OtherKey, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.input));
    FocusLossJudge judge;
    const Clock::time_point click = Clock::now();
    judge.buttonOnNote(click);
    ASSERT_TRUE(judge.holdLoss(click + 50ms, true, false));
    EXPECT_EQ(judge.departs(c.input), c.departs);
    EXPECT_EQ(judge.holding(), !c.departs);
    // Once the user has moved away (or the focus came back), nothing is held to end again.
    judge.regained();
    EXPECT_FALSE(judge.departs(Input::ButtonElsewhere));
  }
}

}  // namespace
}  // namespace driftleaf
