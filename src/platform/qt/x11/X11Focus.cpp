#include "platform/qt/x11/X11Focus.h"

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>

#include "platform/qt/x11/NoteWindowNote.h"
#include "platform/qt/x11/X11Connection.h"
#include "platform/qt/x11/X11NoteWindows.h"

namespace driftleaf {
namespace {

// How long a note window takes no focus after the program gave the focus up: long enough for the
// window manager to have passed it on.
constexpr int FocusRefusedMs = 250;

// Where the pointer is as the X server sees it from `window`: the child of `window` under it and
// the buttons held. Empty when the server does not answer.
using PointerReply = std::unique_ptr<xcb_query_pointer_reply_t, decltype(&std::free)>;
PointerReply QueryPointer(xcb_connection_t* connection, xcb_window_t window) {
  return {xcb_query_pointer_reply(connection, xcb_query_pointer(connection, window), nullptr),
          &std::free};
}

}  // namespace

X11Focus::X11Focus(X11Connection& connection, X11NoteWindows& windows)
    : connection_(connection), windows_(windows) {
  focusRefusal_.setSingleShot(true);
  focusRefusal_.setInterval(FocusRefusedMs);
  QObject::connect(&focusRefusal_, &QTimer::timeout, [this] { takeFocusAgain(); });
}

WId X11Focus::inputFocus() {
  if (!connection_.available())
    return 0;
  xcb_connection_t* x = connection_.xcb();
  xcb_get_input_focus_reply_t* reply =
      xcb_get_input_focus_reply(x, xcb_get_input_focus(x), nullptr);
  if (reply == nullptr)
    return 0;
  const WId focus = reply->focus;
  std::free(reply);
  return focus;
}

void X11Focus::activate(WId window) {
  const std::uint32_t activeWindow = connection_.atoms().activeWindow;
  if (!connection_.available() || activeWindow == XCB_ATOM_NONE)
    return;
  windows_.focusAsked(static_cast<std::uint32_t>(window));
  constexpr std::uint32_t FromPager = 2;
  SendToWindowManager(connection_.xcb(), static_cast<xcb_window_t>(window), activeWindow,
                      {FromPager, XCB_CURRENT_TIME, 0, 0, 0});
  connection_.flushLater();
}

// A window manager gives the focus back to the window that had it when the focus goes to no
// window (icewm does at once): the note window takes no focus for a moment, so that the window
// manager passes it on elsewhere, or leaves it with no window.
void X11Focus::dropFocus() {
  if (!connection_.available())
    return;
  for (const auto& [window, note] : windows_.notes()) {
    if (note->awake() && note->contentFocused() && refusingFocus_.insert(window).second)
      windows_.writeInputHint(window, false);
  }
  xcb_set_input_focus(connection_.xcb(), XCB_INPUT_FOCUS_NONE, XCB_NONE, XCB_CURRENT_TIME);
  xcb_flush(connection_.xcb());
  if (!refusingFocus_.empty())
    focusRefusal_.start();
}

void X11Focus::takeFocusAgain() {
  for (const std::uint32_t window : refusingFocus_) {
    if (windows_.noteIn(window) != nullptr)
      windows_.writeInputHint(window, true);
  }
  refusingFocus_.clear();
  connection_.flushLater();
}

// The window manager gives the focus to the note window; the note's widget takes it, as a
// window a program embeds in its own. The focus may come from elsewhere (detail Nonlinear or
// Ancestor) or from the widget's window inside (Inferior): openbox gives the focus to the note
// window again at every click and activation, also while the widget's window has it, and a
// focus left on the note window is one Qt's window has lost (the note deactivated, and the keys
// reach no text). When the focus went into the widget's window straight away (Qt gave it), the
// note window only hears of it (Virtual, NonlinearVirtual), and there is nothing to hand on:
// focusing the widget again made Qt see a change of the focus each time, and while a dialog was
// open the two notes of a selection could pass the focus to and fro without end (the dialog
// never took a key, and the program used half a processor).
bool X11Focus::focusReported(const void* message) {
  const auto* focus = static_cast<const xcb_focus_in_event_t*>(message);
  NoteWindowNote* held = windows_.noteIn(focus->event);
  if (held == nullptr)
    return false;
  const bool givenToNoteWindow = focus->detail == XCB_NOTIFY_DETAIL_NONLINEAR ||
                                 focus->detail == XCB_NOTIFY_DETAIL_ANCESTOR ||
                                 focus->detail == XCB_NOTIFY_DETAIL_INFERIOR;
  const bool grabbing =
      focus->mode == XCB_NOTIFY_MODE_GRAB || focus->mode == XCB_NOTIFY_MODE_UNGRAB;
  if (givenToNoteWindow && !grabbing) {
    held->awaken();
    xcb_set_input_focus(connection_.xcb(), XCB_INPUT_FOCUS_PARENT,
                        static_cast<xcb_window_t>(held->contentWindow()), XCB_CURRENT_TIME);
    xcb_flush(connection_.xcb());
  }
  return true;
}

bool X11Focus::pointerOnNote() {
  if (!connection_.available())
    return false;
  xcb_window_t window = RootOf(connection_.xcb());
  // The root, the window manager's frame, the note: a few levels at most.
  for (int depth = 0; depth < 8 && window != XCB_WINDOW_NONE; ++depth) {
    if (windows_.noteIn(window) != nullptr || windows_.awakeWithContent(window) != nullptr)
      return true;
    const PointerReply reply = QueryPointer(connection_.xcb(), window);
    if (reply == nullptr)
      return false;
    window = reply->child;
  }
  return false;
}

bool X11Focus::pointerButtonsHeld() {
  if (!connection_.available())
    return false;
  const PointerReply reply = QueryPointer(connection_.xcb(), RootOf(connection_.xcb()));
  if (reply == nullptr)
    return false;
  constexpr std::uint16_t Buttons = XCB_KEY_BUT_MASK_BUTTON_1 | XCB_KEY_BUT_MASK_BUTTON_2 |
                                    XCB_KEY_BUT_MASK_BUTTON_3 | XCB_KEY_BUT_MASK_BUTTON_4 |
                                    XCB_KEY_BUT_MASK_BUTTON_5;
  return (reply->mask & Buttons) != 0;
}

bool X11Focus::pointerOnBareDesktop() {
  if (!connection_.available())
    return false;
  const PointerReply reply = QueryPointer(connection_.xcb(), RootOf(connection_.xcb()));
  return reply != nullptr && reply->same_screen != 0 && reply->child == XCB_WINDOW_NONE;
}

}  // namespace driftleaf
