/*
 * Sends keys and buttons to the X server through the XTest extension. Characters become keysyms,
 * keysyms become key codes of the current keyboard map, and these become press and release events.
 * The small helpers just queue requests; the public functions end with XSync, so the server has
 * processed the input when they return.
 */
#include "harness/Input.h"

#include <X11/XKBlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <stdexcept>
#include <string>

#include "harness/XRequests.h"

namespace driftleaf::e2e {
namespace {

KeyCode keyCode(const XConnection& x, KeySym key) {
  const KeyCode code = XKeysymToKeycode(x.get(), key);
  if (code == 0) {
    throw std::runtime_error("no key on this keyboard for keysym " + std::to_string(key));
  }
  return code;
}

void fakeKey(const XConnection& x, KeyCode code, bool down) {
  // The last argument is a delay in milliseconds; CurrentTime is 0, so the event is sent without
  // one.
  XTestFakeKeyEvent(x.get(), code, down ? True : False, CurrentTime);
}

KeySym modifierKey(Held held) {
  switch (held) {
    case Held::Shift:
      return XK_Shift_L;
    case Held::Alt:
      return XK_Alt_L;
    // Held::Nothing would land here too, so holdModifier filters it out first.
    default:
      return XK_Control_L;
  }
}

void holdModifier(const XConnection& x, Held held, bool down) {
  if (held != Held::Nothing) {
    fakeKey(x, keyCode(x, modifierKey(held)), down);
  }
}

void fakeButton(const XConnection& x, unsigned button, bool down) {
  XTestFakeButtonEvent(x.get(), button, down ? True : False, CurrentTime);
}

// The keysym of an ASCII character: the printable ones share their code with Latin-1.
KeySym keysymOf(char c) {
  switch (c) {
    case '\n':
      return XK_Return;
    case '\t':
      return XK_Tab;
    default:
      if (c < ' ' || c > '~') {
        throw std::runtime_error(std::string("cannot type character code ") +
                                 std::to_string(static_cast<int>(c)));
      }
      return static_cast<KeySym>(c);
  }
}

}  // namespace

void PressButton(const XConnection& x, unsigned button) {
  fakeButton(x, button, true);
  XSync(x.get(), False);
}

void ReleaseButton(const XConnection& x, unsigned button) {
  fakeButton(x, button, false);
  XSync(x.get(), False);
}

void PressModifier(const XConnection& x, Held held) {
  holdModifier(x, held, true);
  XSync(x.get(), False);
}

void ReleaseModifier(const XConnection& x, Held held) {
  holdModifier(x, held, false);
  XSync(x.get(), False);
}

void Click(const XConnection& x, int rootX, int rootY, Held held) {
  MovePointer(x, rootX, rootY);
  holdModifier(x, held, true);
  fakeButton(x, LeftButton, true);
  fakeButton(x, LeftButton, false);
  holdModifier(x, held, false);
  XSync(x.get(), False);
}

void DoubleClick(const XConnection& x, int rootX, int rootY) {
  MovePointer(x, rootX, rootY);
  for (int k = 0; k < 2; ++k) {
    fakeButton(x, LeftButton, true);
    fakeButton(x, LeftButton, false);
  }
  XSync(x.get(), False);
}

void TapKey(const XConnection& x, KeySym key, Held held) {
  // Looked up before the modifier goes down, so a keysym missing from the keyboard throws without
  // leaving the modifier pressed.
  const KeyCode code = keyCode(x, key);
  holdModifier(x, held, true);
  fakeKey(x, code, true);
  fakeKey(x, code, false);
  holdModifier(x, held, false);
  XSync(x.get(), False);
}

// Each character is tapped before the next is looked up, so an untypable one throws after those
// before it were typed.
void TypeText(const XConnection& x, std::string_view text) {
  for (char c : text) {
    const KeySym key = keysymOf(c);
    const KeyCode code = keyCode(x, key);
    // The key gives the character at its first level, or at the second with Shift.
    const bool shifted = XkbKeycodeToKeysym(x.get(), code, 0, 0) != key;
    TapKey(x, key, shifted ? Held::Shift : Held::Nothing);
  }
}

}  // namespace driftleaf::e2e
