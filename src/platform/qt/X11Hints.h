#pragma once
// Window-manager hints that Qt does not offer, set on the X window directly.

#include <QAbstractNativeEventFilter>
#include <QPoint>
#include <QWindow>

#include <cstdint>
#include <functional>
#include <optional>
#include <unordered_set>
#include <vector>

#include "platform/qt/ExposeFold.h"
#include "platform/qt/StackPlan.h"

struct xcb_connection_t;

namespace driftleaf {

// The atom named `name` on the X connection (XCB_ATOM_NONE when the server does not answer).
std::uint32_t InternAtom(xcb_connection_t* connection, const char* name);

class X11Hints final : public QAbstractNativeEventFilter {
 public:
  // Looks up the X connection and the atoms once. On another platform (offscreen, Wayland
  // without XWayland) every call does nothing.
  X11Hints();
  ~X11Hints() override;
  X11Hints(const X11Hints&) = delete;
  X11Hints& operator=(const X11Hints&) = delete;

  // The window's whole state for its next map, in one property write: no taskbar or pager
  // entry, and the stacking band. Qt merges its own states into the property when it maps the
  // window (it adds none to a note's), so this is done for every new window id and before every
  // map; the window manager removes the property when the window is unmapped.
  void setStateBeforeMap(WId window, StackBand band) const;

  // True when windows are mapped and unmapped here rather than through Qt (an X display).
  bool mapsWindows() const { return connection_ != nullptr; }

  // Maps a window that Qt has shown once and `unmap` has taken down, without Qt: Qt's own show
  // reads the window's state back and then waits for the X server, two round trips per window;
  // this waits for nothing, and the requests of many windows go out in one flush at the end of
  // the loop's turn. The window's whole state goes with the map, as in `setStateBeforeMap`, and
  // a user time of 0 on the window and on its user-time window (`userTime`, none when unknown),
  // so that no window manager gives it the focus (see below).
  void map(WId window, WId userTime, StackBand band) const;

  // A window manager gives the focus to a window it maps unless the window's user time is 0.
  // Qt keeps the user time on a user-time window of its own, which openbox reads and icewm does
  // not: icewm gave the focus to every note an undo mapped again, and each activation makes Qt
  // walk over all the program's windows (quadratic with many notes). `map` therefore writes a
  // user time of 0 on the window itself too; once the window is mapped that property is taken
  // away again (the native event filter), and with it the mark icewm puts on a window it mapped
  // without the focus (demands attention: after a click the note had a task bar entry).

  // Holds the X server for this connection alone (`hold`), or lets it go and sends what waits.
  // While it is held Qt can show windows whose map the window manager takes only once it is let
  // go, by when `shownWithoutFocus` has written what Qt's own show leaves out.
  void holdServer(bool hold) const;
  // A window Qt has just shown (and first mapped) while the server is held: a user time of 0 on
  // the window itself, taken away again once the window is mapped, as after `map`; and what
  // `shownAsNote` takes away.
  void shownWithoutFocus(WId window) const;
  // A note window Qt has just shown (and first mapped) while the server is held: without the
  // transient owner Qt gives every tool window.
  void shownAsNote(WId window) const;

  // Withdraws the window without Qt, as Qt's hide does (the unmap and the synthetic UnmapNotify
  // that tells the window manager), sent with the next flush. Qt goes on counting the window as
  // shown: only the X server and the window manager see it go.
  void unmap(WId window) const;

  // Asks the X server for the window Qt keeps the window's user time on, without waiting; the
  // answer is read later with `userTimeWindow`, by when it has long arrived.
  unsigned askUserTimeWindow(WId window) const;
  WId userTimeWindow(unsigned question) const;

  // Moves the mapped window into another stacking band, by the window manager's above and below
  // states, without Qt: Qt's own change of a mapped window's flags asks the X server for the
  // window's hints, and marks the window to be made anew at its next map. Sent with the next
  // flush.
  void changeBand(WId window, StackBand band) const;

  // Asks the window manager, as a pager would, to put the window at the top (or the bottom) of
  // its layer. A raise the program asks for itself makes some window managers flash the window
  // in the taskbar as wanting the focus; a pager's request does not. False when the window
  // manager does not offer it (the caller then raises or lowers through Qt).
  bool restack(WId window, bool top) const;
  // The same, just above or below `sibling`, a window of the same layer. The request is sent
  // with the next flush.
  bool restack(WId window, WId sibling, bool above) const;

  // The program's windows as the window manager stacks them, bottom first (its
  // _NET_CLIENT_LIST_STACKING, windows of other programs included); none when it keeps none.
  std::optional<std::vector<WId>> clientStacking() const;

  // Sends every request made so far to the X server.
  void flush() const;

  // Asks the window manager to put the window's top-left corner at `at` (device pixels, the
  // frame left out) without changing its size: as a pager asks, when the window manager offers
  // that, otherwise by a configure request of the window. Sent at once.
  void askPosition(WId window, QPoint at) const;

  // While watched, every press of a key or a mouse button anywhere on the desktop is told to
  // the receiver (`button`: a mouse button; `clickModifier`: Ctrl or Shift), whichever window
  // has the focus and without any grab (the input extension's raw events, which reach every
  // client that asks for them on the root window). Watched only while needed: each press wakes
  // the program.
  // False when they cannot be watched (no X server, or one without the extension).
  bool watchRawInput(bool on);
  void onRawInput(std::function<void(bool button, bool clickModifier)> input) {
    rawInput_ = std::move(input);
  }
  // True when the window on top under the pointer is a note window (a few round trips).
  bool pointerOnNote() const;

  // Qt answers every change the window manager makes to a window's WM_STATE or _NET_WM_STATE by
  // asking the X server for both properties, two round trips each time, to follow a window's
  // minimized, maximized and full-screen states. A note has none of those: the changes to a
  // note window's states are not passed on to Qt.
  // A window manager's report of where it put a note window (its synthetic ConfigureNotify) is
  // told to the note as well, before Qt sees it: Qt may lose such a report (see NoteWidget).
  // A note window's Expose reports are folded here (ExposeFold) rather than handed to Qt.
  // The X server's report of a note window configured before its map is kept from Qt
  // (configuredBeforeMap).
  bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

 private:
  xcb_connection_t* connection_ = nullptr;
  std::uint32_t netWmState_ = 0;
  std::uint32_t skipTaskbar_ = 0;
  std::uint32_t skipPager_ = 0;
  std::uint32_t above_ = 0;
  std::uint32_t below_ = 0;
  std::uint32_t wmState_ = 0;
  std::uint32_t restackWindow_ = 0;  // _NET_RESTACK_WINDOW, when the window manager offers it
  std::uint32_t demandsAttention_ = 0;
  std::uint32_t clientListStacking_ = 0;  // when the window manager offers it
  std::uint32_t userTime_ = 0;            // _NET_WM_USER_TIME
  std::uint32_t userTimeWindow_ = 0;      // _NET_WM_USER_TIME_WINDOW
  // A flush is on its way to the end of the loop's turn.
  mutable bool flushPosted_ = false;
  void flushLater() const;
  void writeState(WId window, StackBand band) const;
  void writeNoUserTime(WId holder) const;
  void takenIn(WId window) const;
  // Windows mapped by `map` whose MapNotify has not come yet.
  mutable std::unordered_set<std::uint32_t> mapping_;
  std::uint32_t moveResizeWindow_ = 0;  // _NET_MOVERESIZE_WINDOW, when the window manager offers it

  void positionReported(const void* message) const;
  // Note windows the X server has reported mapped (and not unmapped since), and those it has
  // reported taken into a window manager's frame (and not given back to the root window since).
  std::unordered_set<std::uint32_t> mappedNotes_;
  std::unordered_set<std::uint32_t> framedNotes_;
  bool configuredBeforeMap(const void* message) const;

  // Takes a note window's Expose out of Qt's way; false for any other window's.
  bool exposeReported(const void* message);
  void mapReported(const void* message);
  // The end of the turn: each note window exposed since shows that area again from what Qt has
  // painted, as Qt does for an Expose when nothing in the window waits to be painted.
  void showExposed();
  void endOfTurnExposes();
  ExposeFold exposes_;
  bool exposesPosted_ = false;

  bool rawInputEvent(const void* message) const;
  std::function<void(bool, bool)> rawInput_;
  bool watchingRawInput_ = false;
  int inputExtension_ = -1;  // the input extension's major opcode; 0 when the server has none
};

}  // namespace driftleaf
