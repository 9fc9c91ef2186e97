#include "platform/qt/Keys.h"

namespace driftleaf {
namespace {

// A key that has no code of its own here (Caps Lock, media keys): one that changes no text.
constexpr std::uint16_t OtherKey = 0xFF;
constexpr std::uint16_t FirstFunctionKey = 112;  // F1

}  // namespace

std::uint16_t toKeyCode(const QKeyEvent& event) {
  const int key = event.key();
  if ((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9)) {
    return static_cast<std::uint16_t>(key);  // the same codes: upper-case ASCII
  }
  if (key >= Qt::Key_F1 && key <= Qt::Key_F24) {
    return static_cast<std::uint16_t>(FirstFunctionKey + (key - Qt::Key_F1));
  }
  switch (key) {
    case Qt::Key_Backspace:
      return VK_BACK;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
      return VK_TAB;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return VK_RETURN;
    case Qt::Key_Shift:
      return VK_SHIFT;
    case Qt::Key_Control:
      return VK_CONTROL;
    case Qt::Key_Alt:
      return VK_MENU;
    case Qt::Key_Escape:
      return VK_ESCAPE;
    case Qt::Key_PageUp:
      return VK_PRIOR;
    case Qt::Key_PageDown:
      return VK_NEXT;
    case Qt::Key_End:
      return VK_END;
    case Qt::Key_Home:
      return VK_HOME;
    case Qt::Key_Left:
      return VK_LEFT;
    case Qt::Key_Up:
      return VK_UP;
    case Qt::Key_Right:
      return VK_RIGHT;
    case Qt::Key_Down:
      return VK_DOWN;
    case Qt::Key_Insert:
      return VK_INSERT;
    case Qt::Key_Delete:
      return VK_DELETE;
    case Qt::Key_Space:
      return ' ';
    default:
      break;
  }
  // Punctuation and other printable keys: their character's code, as typed.
  const QString text = event.text();
  if (text.size() == 1 && text[0].unicode() > ' ' && text[0].unicode() < 0x7F) {
    return static_cast<std::uint16_t>(text[0].toUpper().unicode());
  }
  return OtherKey;
}

ShiftState toShiftState(Qt::KeyboardModifiers modifiers) {
  return {modifiers.testFlag(Qt::ShiftModifier), modifiers.testFlag(Qt::AltModifier),
          modifiers.testFlag(Qt::ControlModifier)};
}

}  // namespace driftleaf
