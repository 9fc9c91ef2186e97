#pragma once

#include <cstdint>
#include <string>

#include "harness/Poll.h"
#include "harness/XConnection.h"
#include "harness/XWindows.h"

namespace driftleaf::e2e {

// Sends _NET_WM_PING to a window and waits for the program's answer on the root window. Events
// reach a client in order, so an answer proves that the program has handled every event sent to
// it before the ping.
bool Ping(const XConnection& x, Window w, milliseconds timeout);

// Asks the window manager a question it answers with a property change on a window of ours, and
// waits for it: the window manager has then handled every request sent to it before.
bool SyncWithWindowManager(const XConnection& x, milliseconds timeout);

// The ways a note can be asked to close.
enum class CloseRequest {
  WmDeleteWindow,  // WM_PROTOCOLS / WM_DELETE_WINDOW straight to the window
  NetCloseWindow,  // _NET_CLOSE_WINDOW to the window manager, as a pager or taskbar sends it
  AltF4,           // the window manager's close key on the focused note, typed through XTest
};
std::string Describe(CloseRequest request);

// Sends the request; false when it could not be delivered (for Alt+F4: the note never became
// the active window).
bool SendCloseRequest(const XConnection& x, Window w, CloseRequest request, milliseconds timeout);

// Puts the pointer at a root position, as a user's hand would (XTest).
void MovePointer(const XConnection& x, int rootX, int rootY);

// An ordinary managed window of another program: its own X connection, a solid colour, the
// window manager's usual frame. It takes part in WM_DELETE_WINDOW and reports the requests.
class ForeignWindow {
 public:
  ForeignWindow(const std::string& display, const Rect& place, std::uint32_t rgb);
  ForeignWindow(const ForeignWindow&) = delete;
  ForeignWindow& operator=(const ForeignWindow&) = delete;
  ~ForeignWindow();

  Window id() const { return window_; }
  bool waitViewable(const XConnection& observer, milliseconds timeout) const;
  // Waits for a WM_DELETE_WINDOW request to arrive (and leaves the window open).
  bool waitCloseRequest(milliseconds timeout) const;

 private:
  XConnection connection_;
  Window window_ = None;
};

}  // namespace driftleaf::e2e
