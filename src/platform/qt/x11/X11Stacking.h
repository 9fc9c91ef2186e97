#pragma once
// The note windows' stacking on the X display: the bands as the window manager's above and below
// states, restacking as a pager asks the window manager, stacking by the program's own requests,
// and the window manager's own stacking of its windows.

#include <qwindowdefs.h>

#include <optional>
#include <vector>

#include "platform/rules/StackPlan.h"

namespace driftleaf {

class X11Connection;

class X11Stacking {
 public:
  explicit X11Stacking(X11Connection& connection) : connection_(connection) {}
  X11Stacking(const X11Stacking&) = delete;
  X11Stacking& operator=(const X11Stacking&) = delete;

  // Moves the mapped window into another stacking band, by the window manager's above and below
  // states. Sent with the next flush.
  void changeBand(WId window, StackBand band);

  // Asks the window manager, as a pager would, to put the window at the top (or the bottom) of
  // its layer. A raise the program asks for itself makes some window managers flash the window
  // in the taskbar as wanting the focus; a pager's request does not. False when the window
  // manager does not offer it (the caller then restacks the window by a request of its own,
  // `stack`).
  bool restack(WId window, bool top);
  // The same, just above or below `sibling`, a window of the same layer. The request is sent
  // with the next flush.
  bool restack(WId window, WId sibling, bool above);
  // True when a window manager that restacks on a pager's request runs: it also stacks each
  // window it maps in the band the window's states ask for, wherever the window stood unmapped.
  bool windowManagerStacks() const;
  // Restacks a note window by a request of its own, to the top or bottom of its band or beside
  // `sibling` (none: the top or bottom), as a window that is not mapped is restacked. Sent with
  // the next flush.
  void stack(WId window, WId sibling, bool above);

  // The program's windows as the window manager stacks them, bottom first (its
  // _NET_CLIENT_LIST_STACKING, windows of other programs included); none when it keeps none.
  // One round trip.
  std::optional<std::vector<WId>> clientStacking();

 private:
  X11Connection& connection_;
};

}  // namespace driftleaf
