/*
 * Takes the CLIPBOARD selection for a hidden window and hands its text to other programs on
 * request. The constructor claims the selection with a server time stamp, checks that the claim
 * held, and then starts the thread. That thread runs serve(), which passes each SelectionRequest
 * to answer(). The connection changes hands rather than being locked: the constructor is done with
 * it before the thread starts, and the destructor touches it again after the join.
 */
#include "harness/ClipboardOwner.h"

#include <X11/Xatom.h>
#include <poll.h>

#include <stdexcept>
#include <vector>

namespace driftleaf::e2e {

ClipboardOwner::ClipboardOwner(const std::string& display, std::string text)
    : connection_(display), text_(std::move(text)) {
  Display* d = connection_.get();
  window_ = XCreateSimpleWindow(d, connection_.root(), -10, -10, 1, 1, 0, 0, 0);
  // The ownership needs a real time stamp, which a property change on our own window gives.
  XSelectInput(d, window_, PropertyChangeMask);
  XChangeProperty(d, window_, XA_WM_NAME, XA_STRING, 8, PropModeReplace,
                  reinterpret_cast<const unsigned char*>("clipboard"), 9);
  XEvent stamp{};
  // Blocks until the server reports the property change above; the mask must be selected before
  // the change, or this wait would not end.
  XWindowEvent(d, window_, PropertyChangeMask, &stamp);
  const Atom clipboard = connection_.atom("CLIPBOARD");
  XSetSelectionOwner(d, clipboard, window_, stamp.xproperty.time);
  if (XGetSelectionOwner(d, clipboard) != window_) {
    XDestroyWindow(d, window_);
    throw std::runtime_error("could not take the CLIPBOARD selection");
  }
  XSync(d, False);
  // Started last, since the thread uses the connection, window and text at once.
  server_ = std::jthread([this](const std::stop_token& stop) { serve(stop); });
}

ClipboardOwner::~ClipboardOwner() {
  server_.request_stop();
  server_.join();
  XDestroyWindow(connection_.get(), window_);
  XSync(connection_.get(), False);
}

void ClipboardOwner::serve(const std::stop_token& stop) {
  Display* d = connection_.get();
  while (!stop.stop_requested()) {
    while (XPending(d) > 0) {
      XEvent event{};
      XNextEvent(d, &event);
      if (event.type == SelectionRequest) {
        answer(event.xselectionrequest);
      }
    }
    // Wake for the next request, or to look at the stop flag again.
    pollfd entry{ConnectionNumber(d), POLLIN, 0};
    ::poll(&entry, 1, 20);
  }
}

void ClipboardOwner::answer(const XSelectionRequestEvent& request) {
  Display* d = connection_.get();
  const Atom targets = connection_.atom("TARGETS");
  const Atom utf8 = connection_.atom("UTF8_STRING");
  // An old-style requestor names no property: the answer then goes into the target's name.
  const Atom property = request.property == None ? request.target : request.property;
  XSelectionEvent reply{};
  reply.type = SelectionNotify;
  reply.display = d;
  reply.requestor = request.requestor;
  reply.selection = request.selection;
  reply.target = request.target;
  reply.time = request.time;
  reply.property = property;
  if (request.target == targets) {
    // Xlib takes format 32 data as an array of long, even where long has 64 bits.
    std::vector<long> offered = {static_cast<long>(targets), static_cast<long>(utf8),
                                 static_cast<long>(XA_STRING)};
    XChangeProperty(d, request.requestor, property, XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(offered.data()),
                    static_cast<int>(offered.size()));
  } else if (request.target == utf8 || request.target == XA_STRING) {
    XChangeProperty(d, request.requestor, property, request.target, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(text_.data()),
                    static_cast<int>(text_.size()));
  } else {
    reply.property = None;  // a form of the text we do not offer
  }
  // The notice goes out after the property is written, because the requestor reads the property as
  // soon as it arrives.
  XEvent event{};
  event.xselection = reply;
  XSendEvent(d, request.requestor, False, NoEventMask, &event);
  XFlush(d);
}

}  // namespace driftleaf::e2e
