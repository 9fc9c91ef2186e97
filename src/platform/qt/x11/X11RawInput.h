#pragma once
// The raw key and button presses of the whole desktop, as the X server's input extension
// reports them.

#include <functional>

namespace driftleaf {

class X11Connection;

class X11RawInput {
 public:
  explicit X11RawInput(X11Connection& connection) : connection_(connection) {}
  X11RawInput(const X11RawInput&) = delete;
  X11RawInput& operator=(const X11RawInput&) = delete;

  // While watched, every press of a key or a mouse button anywhere on the desktop is told to
  // the receiver (`button`: a mouse button; `clickModifier`: Ctrl or Shift), whichever window
  // has the focus and without any grab (the input extension's raw events, which reach every
  // client that asks for them on the root window). Watched only while needed: each press wakes
  // the program.
  // False when they cannot be watched (no X server, or one without the extension).
  bool watch(bool on);
  void onInput(std::function<void(bool button, bool clickModifier)> input) {
    input_ = std::move(input);
  }
  // A generic event of the X server: the extension's raw press is handled here (true); false for
  // any other event.
  bool event(const void* message);

 private:
  X11Connection& connection_;
  std::function<void(bool, bool)> input_;
  bool watching_ = false;
  int extension_ = -1;  // the input extension's major opcode; 0 when the server has none
};

}  // namespace driftleaf
