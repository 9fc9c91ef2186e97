#pragma once
// Qt's keys as the key codes of NoteWindow.h.

#include <QKeyEvent>

#include <cstdint>

#include "platform/NoteWindow.h"

namespace driftleaf {

// The codes of the keys the note's handlers never single out, beside those of NoteWindow.h: the
// keypad's own keys with Num Lock on, and the keys that type punctuation, named by the key of
// the US layout that types it.
inline constexpr std::uint16_t VK_CLEAR = 12, VK_NUMPAD0 = 96, VK_MULTIPLY = 106, VK_ADD = 107,
                               VK_SUBTRACT = 109, VK_DECIMAL = 110, VK_DIVIDE = 111, VK_OEM_1 = 186,
                               VK_OEM_PLUS = 187, VK_OEM_COMMA = 188, VK_OEM_MINUS = 189,
                               VK_OEM_PERIOD = 190, VK_OEM_2 = 191, VK_OEM_3 = 192, VK_OEM_4 = 219,
                               VK_OEM_5 = 220, VK_OEM_6 = 221, VK_OEM_7 = 222;
// A key with no code of its own here (Caps Lock, media keys, a letter beyond ASCII).
inline constexpr std::uint16_t UnnamedKey = 0xFF;

// The code of the key pressed, never the code of the character it types: a key code and a
// character code share their numbers ("-" is 45, as Insert is), so only Insert gives Insert.
std::uint16_t toKeyCode(const QKeyEvent& event);
ShiftState toShiftState(Qt::KeyboardModifiers modifiers);

}  // namespace driftleaf
