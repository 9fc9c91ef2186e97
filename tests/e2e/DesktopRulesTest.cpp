// What the desktop does to the note windows never reaches the store or the selection: a window
// manager that gives the focus back to another program, or moves a window to fit the screen,
// changes nothing the program keeps.
#include <vector>

#include "NoteDesk.h"
#include "harness/Await.h"
#include "harness/Input.h"
#include "harness/XRequests.h"

namespace driftleaf::e2e {
namespace {

constexpr std::uint32_t Lemon = 0x80FFFF;
constexpr std::uint32_t Mint = 0xC0FFC0;
constexpr std::uint32_t Maroon = 0x000080;
constexpr Point Away{700, 790};  // the window manager's task bar

StoredNote Plain(int left, int top, const char* text, std::uint32_t colour) {
  return {.left = left,
          .top = top,
          .width = 120,
          .height = 40,
          .text = text,
          .color = colour,
          .fontName = Mono,
          .fontColor = Maroon};
}

class ForeignFocus : public NoteDeskTest {
 protected:
  std::vector<Ring> awaitRings(const std::vector<Window>& windows,
                               const std::vector<StoredNote>& notes,
                               const std::vector<Ring>& expected) const {
    std::vector<Ring> seen;
    PollUntil(
        [&] {
          seen.clear();
          for (std::size_t k = 0; k < windows.size(); ++k) {
            const Rect place = geometry(windows[k]);
            seen.push_back(RingOf(Capture(x(), place), place, ScreenColour(notes[k].fontColor),
                                  ScreenColour(notes[k].color)));
          }
          return seen == expected;
        },
        Patience);
    return seen;
  }
};

// Clicks on notes while another program's window is the active one: the selection they make
// stays, twice over, and a click into that program clears it.
TEST_F(ForeignFocus, ClicksOnNotesKeepTheirSelectionUntilTheUserClicksIntoTheOtherProgram) {
  const std::vector<StoredNote> desk = {Plain(100, 100, "first", Lemon),
                                        Plain(300, 100, "second", Mint)};
  const ForeignWindow browser(session().display(), Rect{600, 300, 400, 300}, 0x808080);
  ASSERT_TRUE(browser.waitViewable(x(), Patience));
  const std::vector<Window> notes = startNotes(desk);
  ASSERT_EQ(notes.size(), 2u);
  constexpr Ring On = Ring::DottedFrame;
  constexpr Ring Off = Ring::Background;
  for (int round = 1; round <= 2; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    click(notes[0], {750, 400});  // into the other program: it is the active window
    ASSERT_TRUE(PollUntil([&] { return ActiveWindow(x()) == browser.id(); }, Patience));
    EXPECT_EQ(awaitRings(notes, desk, {Off, Off}), std::vector<Ring>({Off, Off}));
    click(notes[0], OnText(PlaceOf(desk[0]), 20, 10));
    PressModifier(x(), Held::Ctrl);
    click(notes[1], OnText(PlaceOf(desk[1]), 20, 10));
    ReleaseModifier(x(), Held::Ctrl);
    MovePointer(x(), Away.x, Away.y);
    ASSERT_TRUE(settled(notes[1]));
    ASSERT_TRUE(settled(notes[0]));
    EXPECT_EQ(awaitRings(notes, desk, {On, On}), std::vector<Ring>({On, On}));
  }
}

}  // namespace
}  // namespace driftleaf::e2e
