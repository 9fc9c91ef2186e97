#pragma once
// The X windows the notes stand in, made and handled by the program itself: a top-level window
// with the properties a note needs and none of the others Qt gives its windows (the window
// manager reads each as it takes a window in), and whose reports Qt never handles (Qt asks the X
// server where a top-level window is, and re-reads its frame, after each one). The note's widget
// is its only child once the note is awake (`embed`), filling it. Here too the register of the
// note windows and the note each stands for.

#include <qwindowdefs.h>
#include <QPoint>
#include <QSize>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "platform/rules/StackPlan.h"

class QWidget;
class QWindow;

namespace driftleaf {

class NoteWindowNote;
class X11Connection;
class X11Pictures;

class X11NoteWindows {
 public:
  X11NoteWindows(X11Connection& connection, X11Pictures& pictures);
  X11NoteWindows(const X11NoteWindows&) = delete;
  X11NoteWindows& operator=(const X11NoteWindows&) = delete;

  // The X window a note stands in, made unmapped, at `at` and of `size` (device pixels); 0 on
  // another platform.
  WId make(NoteWindowNote& note, QPoint at, QSize size);
  // Puts the widget's window inside the note window, at its top-left corner. What it gives is
  // the QWindow that stands for the note window in Qt, the parent of the widget's window (it goes
  // after the widget).
  std::unique_ptr<QWindow> embed(WId window, QWidget& content);
  // The window goes, with its picture.
  void destroy(WId window);
  // Moves or resizes a note window (device pixels), sent with the next flush.
  void configure(WId window, std::optional<QPoint> at, std::optional<QSize> size);
  // Asks the window manager to put the window's top-left corner at `at` (device pixels, the
  // frame left out) without changing its size, by a configure request of the window, which every
  // window manager answers with a report of where the window is then (icewm 3.3 ignores a
  // pager's _NET_MOVERESIZE_WINDOW for a note window, and sends nothing). Sent at once.
  void askPosition(WId window, QPoint at);

  // Maps a note window, with its whole state in one property write (no taskbar or pager entry,
  // the stacking band; the window manager removes it when the window is unmapped), a user time
  // of 0 and the input hint off, so that no window manager gives it the focus (icewm gave the
  // focus to every note an undo mapped again, and to each note read at the start); once the
  // window is mapped the user time goes and the input hint is turned on (`mapReported`). A window
  // manager marks a window that takes the focus and was mapped without it (icewm: demands
  // attention, after a click the note had a task bar entry); taking that mark off again cost a
  // message per note, each of which made icewm restack every window. Sent with the next flush:
  // the requests of many windows go out together.
  void map(WId window, StackBand band);
  // Withdraws the window: the unmap and the synthetic UnmapNotify that tells the window
  // manager, sent with the next flush.
  void unmap(WId window);
  // The X server reports a window mapped (MapNotify).
  void mapReported(std::uint32_t window);
  // The focus is asked for the window (X11Focus::activate): one still being taken in takes the
  // focus from now on.
  void focusAsked(std::uint32_t window);
  // The window's hints: whether it takes the keyboard focus from the window manager, and that it
  // starts in the normal state.
  void writeInputHint(std::uint32_t window, bool input);

  // The note a note window stands for; none for any other window.
  NoteWindowNote* noteIn(std::uint32_t window) const;
  // The awake note whose widget's window `window` is; none for any other window.
  NoteWindowNote* awakeWithContent(std::uint32_t window) const;
  const std::unordered_map<std::uint32_t, NoteWindowNote*>& notes() const { return notes_; }

 private:
  void describe(std::uint32_t window);
  void writeState(WId window, StackBand band);
  void writeNoUserTime(WId holder);
  void takenIn(WId window);

  X11Connection& connection_;
  X11Pictures& pictures_;
  // The machine's name the note windows carry, looked up once.
  std::string machine_;
  // The note windows made here, and the note each stands for.
  std::unordered_map<std::uint32_t, NoteWindowNote*> notes_;
  // Windows mapped by `map` whose MapNotify has not come yet.
  std::unordered_set<std::uint32_t> mapping_;
  // Those of them asked for the focus meanwhile (focusAsked): their input hint is on already.
  std::unordered_set<std::uint32_t> focusedEarly_;
};

}  // namespace driftleaf
