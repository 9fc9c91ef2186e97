#pragma once
// Window-manager hints that Qt does not offer, set on the X window directly, and the notes' own X
// windows (X11NoteWindows.cpp).

#include <QAbstractNativeEventFilter>
#include <QImage>
#include <QPoint>
#include <QSize>
#include <QTimer>
#include <QWindow>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/qt/x11/ExposeFold.h"
#include "platform/rules/StackPlan.h"

struct xcb_connection_t;

namespace driftleaf {

class NoteWidget;

// The note a note window of the program's own stands for, as the native event filter asks it.
// A note's widget gets a window of Qt's only once the note is first reached (the pointer comes
// onto it, a button or the window manager's focus): Qt's window for a widget costs the X server
// and the program far more than the note window itself, and most notes of a thousand are never
// touched in a session. Until then the note is asleep, and its window shows an image of its
// widget.
class NoteWindowNote {
 public:
  virtual ~NoteWindowNote() = default;
  virtual NoteWidget& widget() = 0;
  // True once the widget's window of Qt's is inside the note window.
  virtual bool awake() const = 0;
  // The pointer, a button or the focus reached the note window: the widget gets its window now.
  virtual void awaken() = 0;
  // The window is shown again from an image of the widget (the note is asleep).
  virtual void paintAsleep() = 0;
  // The window manager asks the note to close (Alt+F4, its menu).
  virtual void closeAsked() = 0;
  // The window a map of the program's (X11Hints::map) asked for is on the screen now.
  virtual void mapped() = 0;
};

// The root window of the connection's first screen, the one the notes live on.
std::uint32_t RootOf(xcb_connection_t* connection);
// The atom named `name` on the X connection (XCB_ATOM_NONE when the server does not answer).
std::uint32_t InternAtom(xcb_connection_t* connection, const char* name);
// A client message about `window` to the window manager (the root window's redirecting
// listener), with its five 32-bit data items.
void SendToWindowManager(xcb_connection_t* connection, std::uint32_t window, std::uint32_t type,
                         const std::array<std::uint32_t, 5>& data);

class X11Hints final : public QAbstractNativeEventFilter {
 public:
  // Looks up the X connection and the atoms once. On another platform (offscreen, Wayland
  // without XWayland) every call does nothing.
  X11Hints();
  ~X11Hints() override;
  X11Hints(const X11Hints&) = delete;
  X11Hints& operator=(const X11Hints&) = delete;

  // True on an X display: the notes stand in windows made here (`makeNoteWindow`), which are
  // mapped, moved and stacked here and never through Qt.
  bool mapsWindows() const { return connection_ != nullptr; }

  // True when the desktop places the program's windows itself and moves none on the program's
  // request: an X server of a Wayland desktop (XWayland, whose screens it names XWAYLAND…)
  // whose window manager does not offer to move windows for others (_NET_MOVERESIZE_WINDOW), as
  // weston's does not. A Wayland desktop that keeps its X11 windows where their programs put
  // them offers it.
  bool desktopPlacesWindows() const { return desktopPlaces_; }

  // The X window a note stands in: a top-level window the program makes itself, with the
  // properties a note needs and none of the others Qt gives its windows (the window manager
  // reads each as it takes a window in), and whose reports Qt never handles (Qt asks the X server
  // where a top-level window is, and re-reads its frame, after each one). The note's widget is
  // its only child once the note is awake (`embed`), filling it; the focus the window manager gives
  // the window goes on to the widget, and so do the pointer's events that reach the window
  // itself. Made unmapped, at `at` and of `size` (device pixels); 0 on another platform.
  WId makeNoteWindow(NoteWindowNote& note, QPoint at, QSize size) const;
  // Puts the widget's window inside the note window, at its top-left corner. What it gives is
  // the QWindow that stands for the note window in Qt, the parent of the widget's window (it goes
  // after the widget).
  std::unique_ptr<QWindow> embed(WId window, NoteWidget& content) const;
  // Shows `image` (device pixels) in the note window, from its top-left corner.
  void putImage(WId window, const QImage& image) const;
  // Makes `image` (device pixels, the window's size) the note window's background, which the X
  // server paints wherever the window is exposed, at its map too, with no word to the program. An
  // image larger than a picture is kept for is not kept (false): the window is then shown with
  // putImage after each Expose.
  bool showPicture(WId window, const QImage& image) const;
  // The window's background goes back to none, and the X server lets go of its picture.
  void dropPicture(WId window) const;
  // The asleep note's window is shown again from its widget at the end of the loop's turn.
  void paintLater(WId window) const;
  void destroyNoteWindow(WId window) const;
  // Moves or resizes a note window (device pixels), sent with the next flush.
  void configure(WId window, std::optional<QPoint> at, std::optional<QSize> size) const;
  // The window that has the keyboard focus, as the X server knows (one round trip); 0 for none.
  WId inputFocus() const;
  // Asks the window manager to give a note window the focus, as a pager asks.
  void activate(WId window) const;

  // Maps a note window, with its whole state in one property write (no taskbar or pager entry,
  // the stacking band; the window manager removes it when the window is unmapped), a user time
  // of 0 and the input hint off, so that no window manager gives it the focus (icewm gave the
  // focus to every note an undo mapped again, and to each note read at the start); once the
  // window is mapped the user time goes and the input hint is turned on (the native event
  // filter). A window manager marks a window that takes the focus and was mapped without it
  // (icewm: demands attention, after a click the note had a task bar entry); taking that mark
  // off again cost a message per note, each of which made icewm restack every window. Sent with
  // the next flush: the requests of many windows go out together.
  void map(WId window, StackBand band) const;

  // Withdraws the window: the unmap and the synthetic UnmapNotify that tells the window
  // manager, sent with the next flush.
  void unmap(WId window) const;

  // Moves the mapped window into another stacking band, by the window manager's above and below
  // states. Sent with the next flush.
  void changeBand(WId window, StackBand band) const;

  // Asks the window manager, as a pager would, to put the window at the top (or the bottom) of
  // its layer. A raise the program asks for itself makes some window managers flash the window
  // in the taskbar as wanting the focus; a pager's request does not. False when the window
  // manager does not offer it (the caller then restacks the window by a request of its own,
  // `stack`).
  bool restack(WId window, bool top) const;
  // The same, just above or below `sibling`, a window of the same layer. The request is sent
  // with the next flush.
  bool restack(WId window, WId sibling, bool above) const;
  // True when a window manager that restacks on a pager's request runs: it also stacks each
  // window it maps in the band the window's states ask for, wherever the window stood unmapped.
  bool windowManagerStacks() const { return restackWindow_ != 0; }
  // Restacks a note window by a request of its own, to the top or bottom of its band or beside
  // `sibling` (none: the top or bottom), as a window that is not mapped is restacked. Sent with
  // the next flush.
  void stack(WId window, WId sibling, bool above) const;

  // The program's windows as the window manager stacks them, bottom first (its
  // _NET_CLIENT_LIST_STACKING, windows of other programs included); none when it keeps none.
  std::optional<std::vector<WId>> clientStacking() const;

  // Sends every request made so far to the X server.
  void flush() const;
  // Sends every request made so far and waits until the X server has handled them.
  void sync() const;

  // Asks the window manager to put the window's top-left corner at `at` (device pixels, the
  // frame left out) without changing its size, by a configure request of the window, which every
  // window manager answers with a report of where the window is then (icewm 3.3 ignores a
  // pager's _NET_MOVERESIZE_WINDOW for a note window, and sends nothing). Sent at once.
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
  // True when a mouse button is held, as the X server knows (one round trip).
  bool pointerButtonsHeld() const;
  // True when the pointer is on the bare desktop: the root window, with no window under it.
  bool pointerOnBareDesktop() const;
  // The program gives up the keyboard focus, as to a desktop that takes it: the focus goes to
  // whatever window the pointer is on (the root window, which no program reads keys from).
  void dropFocus() const;

  // A window manager's report of where it put a note window (its synthetic ConfigureNotify) is
  // told to the note. A note widget's Expose reports are folded here (ExposeFold) rather than
  // handed to Qt. A note window's focus, keys and close request go to its widget.
  bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

 private:
  xcb_connection_t* connection_ = nullptr;
  std::uint32_t netWmState_ = 0;
  std::uint32_t skipTaskbar_ = 0;
  std::uint32_t skipPager_ = 0;
  std::uint32_t above_ = 0;
  std::uint32_t below_ = 0;
  std::uint32_t restackWindow_ = 0;  // _NET_RESTACK_WINDOW, when the window manager offers it
  std::uint32_t demandsAttention_ = 0;
  std::uint32_t clientListStacking_ = 0;  // when the window manager offers it
  std::uint32_t userTime_ = 0;            // _NET_WM_USER_TIME
  std::uint32_t wmProtocols_ = 0;
  std::uint32_t wmDeleteWindow_ = 0;
  std::uint32_t ping_ = 0;  // _NET_WM_PING
  std::uint32_t motifHints_ = 0;
  std::uint32_t windowType_ = 0;
  std::uint32_t utilityType_ = 0;
  std::uint32_t overrideType_ = 0;
  std::uint32_t normalType_ = 0;
  std::uint32_t netWmName_ = 0;
  std::uint32_t utf8String_ = 0;
  std::uint32_t netWmPid_ = 0;
  std::uint32_t activeWindow_ = 0;
  std::uint32_t embedInfo_ = 0;  // _XEMBED_INFO
  // The atoms and the machine's name the note windows carry, looked up once.
  void prepareNoteWindows();
  std::string machine_;
  void describeNoteWindow(std::uint32_t window) const;
  // The note windows made here, and the note each stands for.
  mutable std::unordered_map<std::uint32_t, NoteWindowNote*> noteWindows_;
  NoteWindowNote* noteIn(std::uint32_t window) const;
  // The widget's window of an awake note; none for any other window.
  NoteWidget* awakeIn(std::uint32_t window) const;
  // Asleep notes whose windows are shown again at the end of the turn.
  mutable std::unordered_set<std::uint32_t> asleepToPaint_;
  mutable std::uint32_t imageContext_ = 0;
  // Each note window's background picture kept on the X server, and its size.
  struct Picture {
    std::uint32_t pixmap = 0;
    QSize size;
  };
  mutable std::unordered_map<std::uint32_t, Picture> pictures_;
  // Puts the image's pixels into a window or pixmap of depth 24, in strips that each
  // fit in one request.
  void putPixels(std::uint32_t drawable, const QImage& image) const;
  bool noteWindowExposed(const void* message) const;
  bool noteWindowPointer(void* message) const;
  bool noteWindowFocused(const void* message) const;
  bool noteWindowMessage(const void* message) const;
  bool noteWindowKey(void* message) const;
  // A flush is on its way to the end of the loop's turn.
  mutable bool flushPosted_ = false;
  void flushLater() const;
  void writeState(WId window, StackBand band) const;
  void writeNoUserTime(WId holder) const;
  void writeInputHint(std::uint32_t window, bool input) const;
  void takenIn(WId window) const;
  // Windows mapped by `map` whose MapNotify has not come yet.
  mutable std::unordered_set<std::uint32_t> mapping_;
  // Those of them asked for the focus meanwhile (activate): their input hint is on already.
  mutable std::unordered_set<std::uint32_t> focusedEarly_;
  std::uint32_t moveResizeWindow_ = 0;  // _NET_MOVERESIZE_WINDOW, when the window manager offers it
  bool desktopPlaces_ = false;

  void positionReported(const void* message) const;

  // Takes a note widget's Expose out of Qt's way; false for any other window's.
  bool exposeReported(const void* message);
  // The end of the turn: each note window exposed since shows that area again from what Qt has
  // painted, as Qt does for an Expose when nothing in the window waits to be painted.
  void showExposed() const;
  void endOfTurnExposes() const;
  mutable ExposeFold exposes_;
  mutable bool exposesPosted_ = false;

  // The note windows that take no focus for a moment after the program gave it up (dropFocus),
  // and the timer that ends the moment.
  mutable std::unordered_set<std::uint32_t> refusingFocus_;
  mutable QTimer focusRefusal_;
  void takeFocusAgain() const;

  bool rawInputEvent(const void* message) const;
  std::function<void(bool, bool)> rawInput_;
  bool watchingRawInput_ = false;
  int inputExtension_ = -1;  // the input extension's major opcode; 0 when the server has none
};

}  // namespace driftleaf
