// A stored every-day alarm falls due a few seconds after the start: the note rises above the
// active window of another program without taking the focus and blinks between its two colours
// until a press on its text; opened and folded again, it stays quiet; the store written at the
// end holds it at rest.
#include <algorithm>
#include <chrono>
#include <csignal>
#include <string>
#include <thread>
#include <vector>

#include "NoteDesk.h"
#include "harness/Await.h"
#include "harness/Input.h"
#include "harness/TimeZone.h"
#include "harness/XRequests.h"
#include "harness/XWindows.h"

namespace driftleaf::e2e {
namespace {

constexpr std::uint32_t Lemon = 0x80FFFF;
constexpr std::uint32_t Navy = 0x800000;
// Where the pointer rests when it is on no note: the window manager's task bar.
constexpr Point Away{700, 790};
// How long after the start the alarm's minute begins.
constexpr std::chrono::seconds Lead(6);

// The local time at which the stored alarm rings.
constexpr int AlarmHour = 12;

// What the note's face shows: the text colour over all of it, its background in the margin
// (with the text on it), or something between the two.
enum class Face { TextColour, Rest, Other };

class Alarm : public NoteDeskTest {
 protected:
  Face faceOf(Window w, const StoredNote& note) const {
    const Rect place = geometry(w);
    const Capture pixels(x(), place);
    if (pixels.count(ScreenColour(note.fontColor)) == place.width * place.height) {
      return Face::TextColour;
    }
    // Column 2 lies in the margin, inside the selection's dotted frame at column 1.
    const bool margin =
        pixels.at(place.x + 2, place.y + place.height / 2) == ScreenColour(note.color);
    return margin ? Face::Rest : Face::Other;
  }

  bool stackedAbove(Window upper, Window lower) const {
    return PollUntil(
        [&] {
          const auto stack = ClientStacking(x());
          const auto up = std::ranges::find(stack, upper);
          const auto down = std::ranges::find(stack, lower);
          return up != stack.end() && down != stack.end() && up > down;
        },
        Patience);
  }
};

TEST_F(Alarm, TheDueNoteRisesAboveAnotherWindowBlinksUntilPressedAndIsStoredAtRest) {
  setVariable("TZ", ZoneWhereLocalTimeIs(AlarmHour * 3600, Lead));
  // One line of five characters in Liberation Mono: 5 x 9 + 10 wide, 17 + 6 high, so opening
  // it under the pointer keeps its size.
  // Its left margin lies outside the other window, so that it shows even below it.
  const StoredNote note{.left = 220,
                        .top = 200,
                        .width = 55,
                        .height = 23,
                        .text = "ALARM",
                        .color = Lemon,
                        .fontName = Mono,
                        .fontColor = Navy,
                        .alarm = {.kind = 1, .hour = AlarmHour, .minute = 0}};
  const ForeignWindow ordinary(session().display(), Rect{250, 150, 300, 200}, 0x2040A0);
  ASSERT_TRUE(ordinary.waitViewable(x(), Patience));
  writeStore({note});
  ProgramRun& run = start();
  ASSERT_TRUE(run.waitForWindows(x(), 1, Patience));
  const Window w = run.windows(x()).front();
  ASSERT_EQ(AwaitGeometry(x(), w, PlaceOf(note), Patience), PlaceOf(note));
  ASSERT_TRUE(stackedAbove(ordinary.id(), w)) << "the note does not start below the window";
  // The other program's window is the active one when the alarm comes.
  Click(x(), 450, 300);
  ASSERT_TRUE(PollUntil([&] { return ActiveWindow(x()) == ordinary.id(); }, Patience));

  // The minute begins: the note goes into the topmost band, above the other window.
  EXPECT_TRUE(stackedAbove(w, ordinary.id())) << "the note did not rise";
  EXPECT_TRUE(PollUntil(
      [&] { return std::ranges::count(WmStates(x(), w), "_NET_WM_STATE_ABOVE") == 1; }, Patience));
  EXPECT_EQ(ActiveWindow(x()), ordinary.id()) << "the ringing note took the focus";

  // Two seconds of its face: whole text colour and rest in turn, every 300 ms.
  std::vector<Face> seen;
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(2);
  while (std::chrono::steady_clock::now() < until) {
    const Face face = faceOf(w, note);
    if (face != Face::Other && (seen.empty() || seen.back() != face)) {
      seen.push_back(face);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  // 2000 / 300 ms gives six or seven changes; a loaded machine may run some together.
  EXPECT_GE(seen.size(), 5u) << "phases seen: " << seen.size();
  EXPECT_LE(seen.size(), 9u) << "phases seen: " << seen.size();

  // A press on its text silences it: the rest colour stays, and it goes back below the window.
  click(w, OnText(PlaceOf(note), 20, 8));
  MovePointer(x(), Away.x, Away.y);
  EXPECT_TRUE(settled(w));
  EXPECT_TRUE(stackedAbove(ordinary.id(), w)) << "the silenced note stays above the window";
  const auto quietUntil = std::chrono::steady_clock::now() + std::chrono::milliseconds(900);
  while (std::chrono::steady_clock::now() < quietUntil) {
    ASSERT_EQ(faceOf(w, note), Face::Rest) << "still blinking after the press";
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
  }

  // Opened under the pointer again and left, it rises and goes back below, quiet.
  const Point onText = OnText(PlaceOf(note), 20, 8);
  MovePointer(x(), onText.x, onText.y);
  EXPECT_TRUE(stackedAbove(w, ordinary.id())) << "the note did not open under the pointer";
  EXPECT_EQ(faceOf(w, note), Face::Rest);
  MovePointer(x(), Away.x, Away.y);
  EXPECT_TRUE(stackedAbove(ordinary.id(), w)) << "the note did not fold back below the window";
  EXPECT_EQ(faceOf(w, note), Face::Rest);

  // The store written at the end holds the note as it was stored: rest colour, bottom band.
  run.process().signal(SIGTERM);
  const auto status = run.process().waitExit(Patience);
  ASSERT_TRUE(status) << "still running after SIGTERM";
  EXPECT_EQ(ReadStore(folders().store()), CanonicalStore({}, {note}));
}

}  // namespace
}  // namespace driftleaf::e2e
