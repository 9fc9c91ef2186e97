/*
 * Opens and closes one Xlib connection and turns atoms into names, with X errors silenced for the
 * whole process.
 */
#include "harness/XConnection.h"

#include <stdexcept>

namespace driftleaf::e2e {
namespace {

int ignoreError(Display*, XErrorEvent*) {
  return 0;
}

}  // namespace

XConnection::XConnection(const std::string& display) {
  // Xlib's default handler ends the process on an X error, so it is replaced before the first
  // request.
  XSetErrorHandler(ignoreError);
  display_ = XOpenDisplay(display.c_str());
  if (display_ == nullptr) {
    throw std::runtime_error("cannot connect to the X server " + display);
  }
}

XConnection::~XConnection() {
  XCloseDisplay(display_);
}

std::string XConnection::atomName(Atom atom) const {
  char* name = XGetAtomName(display_, atom);
  if (name == nullptr) {
    return "?";
  }
  std::string result(name);
  XFree(name);
  return result;
}

}  // namespace driftleaf::e2e
