/*
 * Reports what happened to the root window's children by draining the events queued on a
 * connection of its own. Both queries empty the same queue, so a call to one discards what the
 * other would have reported.
 */
#include "harness/RootActivity.h"

namespace driftleaf::e2e {

RootActivity::RootActivity(const std::string& display) : x_(display) {
  XSelectInput(x_.get(), x_.root(), SubstructureNotifyMask | PropertyChangeMask);
  // Makes sure the server has the event selection before the constructor returns, so that a window
  // mapped right afterwards is not missed.
  x_.sync();
}

std::vector<std::string> RootActivity::appearances() {
  x_.sync();
  const Atom clientList = x_.atom("_NET_CLIENT_LIST");
  std::vector<std::string> seen;
  while (XPending(x_.get()) > 0) {
    XEvent event{};
    XNextEvent(x_.get(), &event);
    if (event.type == MapNotify) {
      seen.push_back("mapped " + std::to_string(event.xmap.window));
    } else if (event.type == ReparentNotify) {
      seen.push_back("reparented " + std::to_string(event.xreparent.window));
    } else if (event.type == PropertyNotify && event.xproperty.atom == clientList) {
      seen.push_back("client list changed");
    }
  }
  return seen;
}

std::vector<std::pair<int, int>> RootActivity::placesOf(Window top) {
  // Brings in the events the server has generated so far, before the queue is read.
  x_.sync();
  std::vector<std::pair<int, int>> places;
  while (XPending(x_.get()) > 0) {
    XEvent event{};
    XNextEvent(x_.get(), &event);
    if (event.type == ConfigureNotify && event.xconfigure.window == top)
      places.emplace_back(event.xconfigure.x, event.xconfigure.y);
  }
  return places;
}

}  // namespace driftleaf::e2e
