#pragma once
// Qt's keys as the key codes of NoteWindow.h.

#include <QKeyEvent>

#include <cstdint>

#include "platform/NoteWindow.h"

namespace driftleaf {

std::uint16_t toKeyCode(const QKeyEvent& event);
ShiftState toShiftState(Qt::KeyboardModifiers modifiers);

}  // namespace driftleaf
