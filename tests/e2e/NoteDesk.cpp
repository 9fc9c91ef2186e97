/*
 * Places notes and screen points, drags and clicks with the real pointer, and reads from the
 * screen what a note shows. The fixture writes a store, starts the program over it and pairs each
 * stored note with the window standing at its place. Input goes out through the X connection, and
 * the helpers then wait until the window has settled, so the next step meets a program that has
 * handled the last one. Results are polled up to Patience, because windows move and repaint some
 * time after the input.
 */
#include "NoteDesk.h"

#include <algorithm>

#include "harness/Await.h"
#include "harness/XRequests.h"
#include "harness/XWindows.h"

namespace driftleaf::e2e {

StoredNote MonoNote(int left, int top, const char* text, std::uint32_t colour) {
  // Stored colours hold red in the low byte, so 0x000080 is a dark red.
  constexpr std::uint32_t Maroon = 0x000080;
  return {.left = left,
          .top = top,
          .width = 120,
          .height = 40,
          .text = text,
          .color = colour,
          .fontName = Mono,
          .fontColor = Maroon};
}

Rect PlaceOf(const StoredNote& note) {
  return {note.left, note.top, note.width, note.height};
}

Point OnText(const Rect& note, int textX, int textY) {
  return {note.x + 3 + textX, note.y + 3 + textY};
}

Point OnWindow(const Rect& note, int windowX, int windowY) {
  return {note.x + windowX, note.y + windowY};
}

void DragText(const XConnection& x, Window w, Point press, Point by, int steps,
              const std::function<void(Point)>& check) {
  MovePointer(x, press.x, press.y);
  PressButton(x);
  for (int step = 1; step <= steps; ++step) {
    // Each offset is worked out from the whole distance, so rounding does not add up and the last
    // step lands exactly on `by`: 37 in 4 steps gives 9, 18, 27, 37.
    const Point offset{by.x * step / steps, by.y * step / steps};
    MovePointer(x, press.x + offset.x, press.y + offset.y);
    // Called before the wait below, so a check has to poll for the state it expects.
    if (check)
      check(offset);
    ASSERT_TRUE(Settle(x, w, Patience));
  }
  ReleaseButton(x);
  ASSERT_TRUE(Settle(x, w, Patience));
}

std::ostream& operator<<(std::ostream& out, Ring ring) {
  switch (ring) {
    case Ring::DottedFrame:
      return out << "the dotted frame";
    case Ring::Background:
      return out << "the background only";
    case Ring::Other:
      return out << "something else";
  }
  return out;
}

Ring RingOf(const Capture& screen, const Rect& note, std::uint32_t textRgb,
            std::uint32_t backgroundRgb) {
  // The ring as one closed path from (1, 1): along the top, down the right side, back along the
  // bottom and up the left side. Its length, 2 (W - 3) + 2 (H - 3), is even, so a dotted ring
  // alternates all the way round.
  const int left = note.x + 1;
  const int top = note.y + 1;
  const int right = note.x + note.width - 2;
  const int bottom = note.y + note.height - 2;
  std::vector<std::uint32_t> path;
  // A pixel outside the capture gets a value above any 24-bit colour, so it matches neither colour
  // and the ring reads as Other.
  auto take = [&](int px, int py) { path.push_back(screen.at(px, py).value_or(0xFFFFFFFFu)); };
  // Each loop stops short of its last corner, which the next one takes first, so no corner counts
  // twice. A 120 x 40 note gives 117 + 37 + 117 + 37 = 308 pixels.
  for (int px = left; px < right; ++px)
    take(px, top);
  for (int py = top; py < bottom; ++py)
    take(right, py);
  for (int px = right; px > left; --px)
    take(px, bottom);
  for (int py = bottom; py > top; --py)
    take(left, py);

  // Tested first, so a note whose text and background colours are equal reads as Background.
  if (std::ranges::all_of(path, [&](std::uint32_t rgb) { return rgb == backgroundRgb; })) {
    return Ring::Background;
  }
  for (std::size_t k = 0; k < path.size(); ++k) {
    const std::uint32_t here = path[k];
    // The last pixel is compared with the first, so a break where the path closes is noticed too.
    // The dots may start with either colour.
    const std::uint32_t next = path[(k + 1) % path.size()];
    const bool alternates =
        (here == textRgb && next == backgroundRgb) || (here == backgroundRgb && next == textRgb);
    if (!alternates) {
      return Ring::Other;
    }
  }
  return Ring::DottedFrame;
}

std::vector<Window> NoteDeskTest::startNotes(const std::vector<StoredNote>& notes,
                                             const StoreSettings& settings, LineEnd ends) {
  writeStore(notes, ends, settings);
  const std::vector<Window> windows = startWithNotes(notes.size());
  // Holds one entry per note whatever happens; None marks a note whose window was not found.
  std::vector<Window> found(notes.size(), None);
  // A window may get its place a moment after it is mapped.
  PollUntil(
      [&] {
        for (std::size_t k = 0; k < notes.size(); ++k) {
          // Windows are matched by their exact rectangle, so the notes of one test need different
          // places.
          const auto match = std::ranges::find_if(
              windows, [&](Window w) { return RootGeometry(x(), w) == PlaceOf(notes[k]); });
          found[k] = match == windows.end() ? None : *match;
        }
        return std::ranges::count(found, None) == 0;
      },
      Patience);
  for (std::size_t k = 0; k < notes.size(); ++k) {
    EXPECT_NE(found[k], None) << "no window at the place of note " << k << ", "
                              << PlaceOf(notes[k]);
  }
  return found;
}

Rect NoteDeskTest::geometry(Window w) const {
  return RootGeometry(x(), w).value_or(Rect{});
}

bool NoteDeskTest::settled(Window w) const {
  return Settle(x(), w, Patience);
}

void NoteDeskTest::click(Window w, Point at, Held held) const {
  Click(x(), at.x, at.y, held);
  EXPECT_TRUE(settled(w)) << "the program did not answer after the click";
}

Ring NoteDeskTest::awaitRing(Window w, const StoredNote& note, Ring expected) const {
  Ring seen = Ring::Other;
  PollUntil(
      [&] {
        // Read anew on each try, as the window may still be moving.
        const Rect place = geometry(w);
        seen = RingOf(Capture(x(), place), place, ScreenColour(note.fontColor),
                      ScreenColour(note.color));
        return seen == expected;
      },
      Patience);
  return seen;
}

Window NoteDeskTest::startOtherProgram(const Rect& place, const std::vector<std::string>& options) {
  ChildSpec launch;
  launch.argv = {DRIFTLEAF_OTHER_PROGRAM, std::to_string(place.x), std::to_string(place.y),
                 std::to_string(place.width), std::to_string(place.height)};
  launch.argv.insert(launch.argv.end(), options.begin(), options.end());
  launch.env = InheritedEnvironment();
  SetVariable(launch.env, "DISPLAY", session().display());
  // Numbered by the programs started before it, so each gets its own log.
  launch.output = scratch() / ("other-program-" + std::to_string(otherPrograms_.size()) + ".log");
  // The fixture keeps the Child, so it outlives this call.
  otherPrograms_.push_back(Child::Spawn(launch));
  const pid_t pid = otherPrograms_.back().pid();
  std::vector<Window> windows;
  const bool shown = PollUntil(
      [&] {
        windows = ClientsOf(x(), pid);
        return windows.size() == 1 && Viewable(x(), windows[0]);
      },
      Patience);
  return shown ? windows[0] : 0;
}

}  // namespace driftleaf::e2e
