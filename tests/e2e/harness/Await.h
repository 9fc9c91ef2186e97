#pragma once

#include <optional>
#include <string>
#include <vector>

#include "harness/Poll.h"
#include "harness/XConnection.h"
#include "harness/XWindows.h"

namespace driftleaf::e2e {

// Returns once the program that owns `w` has handled every event the X server sent it before
// this call (input included), and the window manager every request sent to it before, such as
// the program's own requests to move, resize or re-stack its windows; false when either did not
// answer within the time.
//
// Qt answers a _NET_WM_PING while it reads events from the X server, but it delivers the input
// read in the same batch to its widgets only after the batch: the answer to one ping can come
// before the program has seen the input. A second ping, sent once the first is answered, is read
// in a later batch, so its answer comes after that delivery. The window manager is asked first
// as well: input it holds back in a button grab (icewm's click to focus) reaches the program only
// once the window manager lets it go.
bool Settle(const XConnection& x, Window w, milliseconds timeout);

// Waits until the window's place and size are `expected`, and gives them as they are at the end:
// equal to `expected` unless the time ran out (nothing when the window has gone).
std::optional<Rect> AwaitGeometry(const XConnection& x, Window w, const Rect& expected,
                                  milliseconds timeout);

// Waits until the window manager has reported no new place of any of `windows` for `quiet`:
// the program asks a window the window manager keeps away from its place back once, a moment
// after the last report, and takes the place it gets then. False when the reports did not stop
// within `timeout`.
bool AwaitPlacesSettled(const std::string& display, const std::vector<Window>& windows,
                        milliseconds quiet, milliseconds timeout);

}  // namespace driftleaf::e2e
