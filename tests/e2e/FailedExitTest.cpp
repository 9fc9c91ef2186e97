// Exit while the store cannot be written: the program says so and goes on exactly as before —
// its notes listed, the tray's Undo:Delete bringing back a note deleted before, the tick that
// rings alarms running — and a later Exit, once the store can be written again, writes every
// note.
#include <X11/keysym.h>

#include <algorithm>
#include <chrono>
#include <filesystem>

#include "NoteDesk.h"
#include "StoreDesk.h"
#include "TrayInput.h"
#include "harness/Await.h"
#include "harness/Input.h"
#include "harness/TimeZone.h"
#include "harness/XRequests.h"
#include "harness/XWindows.h"

namespace driftleaf::e2e {
namespace {

// The local time at which the stored alarm rings, and how long after the start that is: long
// enough for the failed Exits to come first.
constexpr int AlarmHour = 12;
constexpr std::chrono::seconds Lead(15);

const std::vector<StoredNote>& Notes() {
  static const std::vector<StoredNote> notes = {
      {.left = 220,
       .top = 200,
       .width = 55,
       .height = 23,
       .text = "ALARM",
       .fontName = Mono,
       .alarm = {.kind = 1, .hour = AlarmHour, .minute = 0}},
      {.left = 400, .top = 400, .width = 200, .height = 60, .text = "Call the bank"},
  };
  return notes;
}

class FailedExit : public StoreDeskTest {
 protected:
  // The program's viewable window at the note's place, if any.
  std::optional<Window> shownAt(ProgramRun& run, const StoredNote& note) const {
    for (Window w : ClientsOf(x(), run.pid())) {
      if (Viewable(x(), w) && RootGeometry(x(), w) == PlaceOf(note)) {
        return w;
      }
    }
    return std::nullopt;
  }

  // Delete from the note's menu: a right press on its text, then its last item.
  void deleteNote(ProgramRun& run, Window note, const StoredNote& stored) const {
    const Point at = OnText(PlaceOf(stored), 20, 8);
    MovePointer(x(), at.x, at.y);
    ASSERT_TRUE(Settle(x(), note, Patience));
    PressButton(x(), 3);
    const bool opened =
        PollUntil([&] { return FindPopupMenu(x(), run.pid()).has_value(); }, Patience);
    ReleaseButton(x(), 3);
    ASSERT_TRUE(opened) << "the note's menu did not open";
    TapKey(x(), XK_Up);
    TapKey(x(), XK_Return);
    ASSERT_TRUE(PollUntil([&] { return !Viewable(x(), note); }, Patience)) << "still shown";
    MovePointer(x(), 700, 790);
  }

  static bool ringing(const XConnection& x, Window w) {
    return std::ranges::count(WmStates(x, w), "_NET_WM_STATE_ABOVE") == 1;
  }
};

TEST_F(FailedExit, LeavesTheProgramAsItWasAndALaterExitWritesEveryNote) {
  setVariable("TZ", ZoneWhereLocalTimeIs(AlarmHour * 3600, Lead));
  // Plain LF line ends: every Exit has an index to write.
  writeStore(Notes(), LineEnd::Lf);
  ProgramRun& run = start();
  ASSERT_TRUE(run.waitForWindows(x(), Notes().size(), Patience));
  ASSERT_NE(trayIcon(run), None);
  const std::optional<Window> alarm = shownAt(run, Notes()[0]);
  const std::optional<Window> deleted = shownAt(run, Notes()[1]);
  ASSERT_TRUE(alarm && deleted);
  deleteNote(run, *deleted, Notes()[1]);

  // The journal's folder cannot be made: a file has its name.
  const std::filesystem::path journal = folders().store() / ".journal";
  std::filesystem::remove_all(journal);
  WriteBytes(journal, "in the way");
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    chooseFromTray(run, ExitRow);
    ASSERT_NE(awaitBox(run, "Driftleaf"), None) << "no word of the failed save";
    EXPECT_EQ(answerBoxes(run, "Driftleaf"), 1);
    EXPECT_TRUE(run.process().running());
    EXPECT_TRUE(Viewable(x(), *alarm));
    ASSERT_FALSE(ringing(x(), *alarm)) << "the alarm came before the failed Exits: no proof";
  }

  chooseFromTray(run, UndoDeleteRow);
  EXPECT_TRUE(PollUntil([&] { return shownAt(run, Notes()[1]).has_value(); }, Patience))
      << "Undo:Delete did not bring the note back";
  // The tick still runs: the alarm rings at its minute.
  EXPECT_TRUE(PollUntil([&] { return ringing(x(), *alarm); }, Lead + Patience))
      << "the alarm did not ring after the failed Exits";

  std::filesystem::remove(journal);
  chooseFromTray(run, ExitRow);
  const auto status = run.process().waitExit(Patience);
  ASSERT_TRUE(status) << "still running after Exit";
  EXPECT_TRUE(status->cleanExit()) << status->describe();
  // Both notes, the one brought back first, as the note list now has them.
  EXPECT_EQ(ReadStore(folders().store()), CanonicalStore({}, {Notes()[1], Notes()[0]}));
}

}  // namespace
}  // namespace driftleaf::e2e
