#pragma once

#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "E2eFixture.h"
#include "harness/Child.h"
#include "harness/Input.h"
#include "harness/XWindows.h"

namespace driftleaf::e2e {

// The font of the notes whose sizes these tests check: Liberation Mono at 15 px gives every
// character the same advance, 9 px (1229/2048 em), and a cell of 17 px (ascent 12 + descent 5),
// so a text's size follows from its characters and lines alone: a line of n characters needs
// n x 9 + 2 + 8 px of width, k lines k x 17 + 6 px of height.
constexpr const char* Mono = "Liberation Mono";

struct Point {
  int x = 0;
  int y = 0;
};

// A 120 x 40 note at a place of its own, in Mono, maroon on `colour`.
StoredNote MonoNote(int left, int top, const char* text, std::uint32_t colour);

Rect PlaceOf(const StoredNote& note);
// A point given in the coordinates of a note's text control (3 px inside the window), on the
// screen.
Point OnText(const Rect& note, int textX, int textY);
// A point given in the note window's own coordinates, on the screen.
Point OnWindow(const Rect& note, int windowX, int windowY);

// Presses on the text, moves the pointer by `by` in `steps` steps, each handled before the next,
// and releases; returns once the release has been handled. After each step `check` is called
// with the offset so far.
void DragText(const XConnection& x, Window w, Point press, Point by, int steps,
              const std::function<void(Point)>& check = {});

// What the one-pixel ring just inside a note's edge shows: the selection's dotted frame (every
// other pixel of the rectangle from (1, 1) to (W - 2, H - 2) in the text colour, the others in
// the background colour), the plain background, or anything else.
enum class Ring { DottedFrame, Background, Other };
std::ostream& operator<<(std::ostream& out, Ring ring);
Ring RingOf(const Capture& screen, const Rect& note, std::uint32_t textRgb,
            std::uint32_t backgroundRgb);

// Tests that start the program over a few stored notes and drive them with the pointer and keys.
class NoteDeskTest : public DriftleafTest {
 protected:
  // Writes the store, starts the program and gives the window of each note in the store's order,
  // once each stands at its stored place.
  std::vector<Window> startNotes(const std::vector<StoredNote>& notes,
                                 const StoreSettings& settings = {}, LineEnd ends = LineEnd::CrLf);

  Rect geometry(Window w) const;
  // The program and the window manager have handled everything done so far (see Settle).
  bool settled(Window w) const;
  // A click on the note's window, handled before anything else happens, as by a hand that rests
  // a moment before it moves on.
  void click(Window w, Point at, Held held = Held::Nothing) const;
  // Waits until the ring of the note's window shows `expected`; gives what it shows at the end.
  Ring awaitRing(Window w, const StoredNote& note, Ring expected) const;
  // Starts the stand-in for another program's main window (tests/e2e/OtherProgram.cpp) at
  // `place`, with `options` after it; gives its window once it is viewable, 0 if it never is.
  // The program runs until the test ends.
  Window startOtherProgram(const Rect& place, const std::vector<std::string>& options = {});

 private:
  std::vector<Child> otherPrograms_;
};

}  // namespace driftleaf::e2e
