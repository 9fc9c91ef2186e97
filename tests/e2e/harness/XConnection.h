#pragma once

#include <X11/Xlib.h>

#include <string>

namespace driftleaf::e2e {

// One Xlib connection of the runner. X errors are ignored: windows of the program under test come
// and go between two requests, and a query about a vanished window simply answers "nothing".
class XConnection {
 public:
  explicit XConnection(const std::string& display);  // throws std::runtime_error
  ~XConnection();
  XConnection(const XConnection&) = delete;
  XConnection& operator=(const XConnection&) = delete;

  Display* get() const { return display_; }
  Window root() const { return DefaultRootWindow(display_); }
  Atom atom(const char* name) const { return XInternAtom(display_, name, False); }
  std::string atomName(Atom atom) const;
  void sync() const { XSync(display_, False); }

 private:
  Display* display_ = nullptr;
};

}  // namespace driftleaf::e2e
