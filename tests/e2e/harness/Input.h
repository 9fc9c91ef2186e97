#pragma once

#include <X11/X.h>

#include <string_view>

#include "harness/XConnection.h"

namespace driftleaf::e2e {

// What a user's hand does, through XTest: the server takes it as real input, so the window
// under the pointer, the focused window and the window manager all see what they would see.
// Every call returns once the server has the input (it does not wait for any program).

// A modifier key held down around a click or a key.
enum class Held { Nothing, Shift, Ctrl, Alt };

constexpr unsigned LeftButton = 1;

void PressButton(const XConnection& x, unsigned button = LeftButton);
void ReleaseButton(const XConnection& x, unsigned button = LeftButton);
void PressModifier(const XConnection& x, Held held);
void ReleaseModifier(const XConnection& x, Held held);

// Moves the pointer to the point, then presses and releases the left button there, with the
// modifier pressed just before the button and released just after it, as a quick hand does.
// Two clicks less than 5 px and the double-click interval apart make a double-click.
void Click(const XConnection& x, int rootX, int rootY, Held held = Held::Nothing);
// Two left clicks in quick succession at the point: well inside any double-click interval.
void DoubleClick(const XConnection& x, int rootX, int rootY);

// Presses and releases one key (an X keysym such as XK_Escape), with a modifier held.
void TapKey(const XConnection& x, KeySym key, Held held = Held::Nothing);
// Types printable ASCII text key by key, with Shift where the keyboard map needs it; '\n' is
// Return and '\t' is Tab.
void TypeText(const XConnection& x, std::string_view text);

}  // namespace driftleaf::e2e
