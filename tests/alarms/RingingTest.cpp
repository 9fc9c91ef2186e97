// A ringing note: raised, blinking between its text and background colours, silenced by a
// press on its text, stored at rest.

#include "alarms/AlarmFixture.h"
#include "alarms/Ringing.h"
#include "storage/IndexFormat.h"

namespace driftleaf::testing {
namespace {

class RingingTest : public AlarmTest {
 protected:
  void SetUp() override { startAt(At(2027, 1, 1, 7, 0)); }

  // A note whose every-day 07:30 alarm has just started it ringing on the given day of
  // January 2027.
  Note& ringingNote(std::int32_t day = 1) {
    Note& n = noteWith(EveryDay(7, 30));
    platform.systemImpl.clock = At(2027, 1, day, 7, 0);
    controller.Plan.buildDayPlan();
    tickAt(At(2027, 1, day, 7, 30, 0));
    return n;
  }
  bool topmost(const Note& n) { return platform.desktopImpl.topmost(&n.window()); }

  // The colour and band of the first note of the stored index.
  NotePlacement storedPlacement() {
    const std::string index = storeFile("list.dat");
    IndexReader reader(index);
    IndexHeader header;
    ReadVersionAndLanguage(reader, header);
    ReadHeaderSettings(reader, header);
    ReadNoteFont(reader);
    return ReadNotePlacement(reader);
  }
};

TEST_F(RingingTest, ARingingNoteGoesTopmostWithoutTheFocusAndItsFaceAlternatesEvery300Ms) {
  Note& other = noteWith(EveryDay(9, 0));
  Note& n = noteWith(EveryDay(7, 30));
  controller.Plan.buildDayPlan();
  platform.focus(&other.window(), false);
  tickAt(At(2027, 1, 1, 7, 29, 59));
  EXPECT_FALSE(n.Ringing);
  EXPECT_FALSE(topmost(n));
  tickAt(At(2027, 1, 1, 7, 30, 0));
  EXPECT_TRUE(n.Ringing);
  EXPECT_EQ(n.RestColor, Background);
  EXPECT_EQ(n.RingColor, TextColour);
  EXPECT_EQ(n.ZOrderAfter, HWND_TOPMOST);
  EXPECT_TRUE(topmost(n));
  EXPECT_EQ(platform.focused.first, &other.window());
  ASSERT_TRUE(blinking(n));
  EXPECT_EQ(dynamic_cast<fake::FakeTimer&>(*n.BlinkTimer).interval, 300);
  // Until the first tick the face keeps its colour; then text colour, background, text ...
  EXPECT_EQ(n.window().colour(), Background);
  for (const Colour expected : {TextColour, Background, TextColour, Background, TextColour}) {
    blink(n);
    EXPECT_EQ(n.window().colour(), expected);
  }
}

TEST_F(RingingTest, APressStopsTheBlinkRestoresTheColourAndTheBandAsAlwaysOnTopSays) {
  for (const bool alwaysOnTop : {false, true}) {
    SCOPED_TRACE(alwaysOnTop ? "Always on Top ticked" : "not ticked");
    Note& n = noteWith(EveryDay(7, 30));
    n.OnTopChecked = n.EditMenuOnTopChecked = alwaysOnTop;
    n.ZOrderAfter = alwaysOnTop ? HWND_TOPMOST : HWND_BOTTOM;
    platform.systemImpl.clock = At(2027, 1, 1, 7, 0);
    controller.Plan.buildDayPlan();
    tickAt(At(2027, 1, 1, 7, 30, 0));
    blink(n);
    ASSERT_EQ(n.window().colour(), TextColour);
    // Any button silences it. A right press opens the note's menu; closed with the pointer off
    // the note, the note folds back into the band Always on Top gives it.
    platform.desktopImpl.cursor = {n.window().left() - 50, n.window().top() - 50};
    dynamic_cast<fake::FakeNoteWindow&>(n.window())
        .events()
        .textMouseDown(MouseButton::Right, 5, 5);
    EXPECT_FALSE(n.Ringing);
    EXPECT_FALSE(blinking(n));
    EXPECT_EQ(n.window().colour(), Background);
    EXPECT_EQ(n.ZOrderAfter, alwaysOnTop ? HWND_TOPMOST : HWND_BOTTOM);
    EXPECT_FALSE(n.Unfolded);
    EXPECT_EQ(topmost(n), alwaysOnTop);
    // A second press finds it quiet and changes nothing.
    press(n);
    EXPECT_EQ(n.window().colour(), Background);
    n.Deleted = true;
    n.window().hide();
  }
}

TEST_F(RingingTest, AStartOnANoteThatAlreadyRingsLeavesItAsItIs) {
  Note& n = ringingNote();
  blink(n);
  const int batches = platform.desktopImpl.batches();
  StartRinging(n, platform.systemImpl, platform.desktopImpl);
  EXPECT_EQ(n.RestColor, Background);
  EXPECT_FALSE(n.BlinkOn);
  EXPECT_EQ(platform.desktopImpl.batches(), batches);
  press(n);
  EXPECT_EQ(n.window().colour(), Background);
}

TEST_F(RingingTest, ADeletedRingingNoteRestsItsBlinkAndComesBackBlinkingWithUndo) {
  Note& n = ringingNote();
  blink(n);
  // What the note's Delete does: hidden, on the undo list, the plan rebuilt.
  n.Deleted = true;
  n.window().hide();
  program.UndoList = {&n};
  controller.Plan.buildDayPlan();
  blink(n);
  EXPECT_FALSE(blinking(n));  // no more wake-ups while hidden
  EXPECT_EQ(n.window().colour(), TextColour);
  EXPECT_TRUE(n.Ringing);
  controller.undoDelete();
  EXPECT_TRUE(n.window().visible());
  EXPECT_TRUE(blinking(n));
  blink(n);
  EXPECT_EQ(n.window().colour(), Background);
  blink(n);
  EXPECT_EQ(n.window().colour(), TextColour);
  // The undo's rebuild, in the same day, does not ring it a second time.
  tickAt(At(2027, 1, 1, 7, 30, 1));
  EXPECT_EQ(n.RestColor, Background);
  press(n);
  EXPECT_FALSE(n.Ringing);
  EXPECT_EQ(n.window().colour(), Background);
}

TEST_F(RingingTest, ASaveWhileRingingWritesTheRestColourAndTheBandAtRestAndRingingGoesOn) {
  for (const bool alwaysOnTop : {false, true}) {
    SCOPED_TRACE(alwaysOnTop ? "Always on Top ticked" : "not ticked");
    program.NoteList.clear();
    Note& n = noteWith(EveryDay(7, 30));
    n.OnTopChecked = n.EditMenuOnTopChecked = alwaysOnTop;
    n.ZOrderAfter = alwaysOnTop ? HWND_TOPMOST : HWND_BOTTOM;
    platform.systemImpl.clock = At(2027, 1, 1, 7, 0);
    controller.Plan.buildDayPlan();
    tickAt(At(2027, 1, 1, 7, 30, 0));
    blink(n);
    ASSERT_EQ(n.window().colour(), TextColour);
    controller.saveNotes("list.dat");
    const NotePlacement stored = storedPlacement();
    EXPECT_EQ(stored.Color, Background);
    EXPECT_EQ(stored.ZOrderAfter, alwaysOnTop ? HWND_TOPMOST : HWND_BOTTOM);
    EXPECT_TRUE(n.Ringing);
    EXPECT_TRUE(blinking(n));
    EXPECT_EQ(n.window().colour(), TextColour);
  }
}

TEST_F(RingingTest, ABackgroundChosenWhileRingingBecomesTheRestColour) {
  constexpr Colour Chosen = 0x00C000;
  for (const int phase : {0, 1}) {
    SCOPED_TRACE(phase == 0 ? "chosen in the rest phase" : "chosen in the ring phase");
    Note& n = ringingNote(1 + phase);
    for (int i = 0; i < phase; ++i)
      blink(n);
    EXPECT_EQ(n.restingColour(), Background);  // the colour dialog's preset
    n.setRestingColour(Chosen);
    EXPECT_EQ(n.window().colour(), phase == 0 ? Chosen : TextColour);
    EXPECT_EQ(n.restingColour(), Chosen);
    blink(n);
    blink(n);
    EXPECT_EQ(n.window().colour(), phase == 0 ? Chosen : TextColour);
    press(n);
    EXPECT_EQ(n.window().colour(), Chosen);
    // At rest the colour is set at once.
    n.setRestingColour(Background);
    EXPECT_EQ(n.window().colour(), Background);
  }
}

}  // namespace
}  // namespace driftleaf::testing
