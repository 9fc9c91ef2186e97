#include "platform/qt/text/Keys.h"

#include <array>
#include <utility>

namespace driftleaf {
namespace {

constexpr std::uint16_t FirstFunctionKey = 112;  // F1

// The keypad's keys with Num Lock on: Qt gives them the keys of the characters they type, with
// the keypad modifier. (With Num Lock off they are Insert, Delete, Home and the arrows, which
// Qt gives as those keys.)
std::uint16_t keypadCode(int key) {
  if (key >= Qt::Key_0 && key <= Qt::Key_9)
    return static_cast<std::uint16_t>(VK_NUMPAD0 + (key - Qt::Key_0));
  switch (key) {
    case Qt::Key_Asterisk:
      return VK_MULTIPLY;
    case Qt::Key_Plus:
      return VK_ADD;
    case Qt::Key_Minus:
      return VK_SUBTRACT;
    case Qt::Key_Period:
    case Qt::Key_Comma:  // the same key, where the layout's decimal sign is a comma
      return VK_DECIMAL;
    case Qt::Key_Slash:
      return VK_DIVIDE;
    default:
      return 0;
  }
}

// Each ASCII punctuation key of Qt (its code is the character's) and the key that types it on
// the US layout: the shifted digits are the digit keys.
constexpr std::array<std::pair<char, std::uint16_t>, 32> PunctuationKeys{{
    {'!', '1'},          {'"', VK_OEM_7},      {'#', '3'},          {'$', '4'},
    {'%', '5'},          {'&', '7'},           {'\'', VK_OEM_7},    {'(', '9'},
    {')', '0'},          {'*', '8'},           {'+', VK_OEM_PLUS},  {',', VK_OEM_COMMA},
    {'-', VK_OEM_MINUS}, {'.', VK_OEM_PERIOD}, {'/', VK_OEM_2},     {':', VK_OEM_1},
    {';', VK_OEM_1},     {'<', VK_OEM_COMMA},  {'=', VK_OEM_PLUS},  {'>', VK_OEM_PERIOD},
    {'?', VK_OEM_2},     {'@', '2'},           {'[', VK_OEM_4},     {'\\', VK_OEM_5},
    {']', VK_OEM_6},     {'^', '6'},           {'_', VK_OEM_MINUS}, {'`', VK_OEM_3},
    {'{', VK_OEM_4},     {'|', VK_OEM_5},      {'}', VK_OEM_6},     {'~', VK_OEM_3},
}};

std::uint16_t punctuationCode(int key) {
  for (const auto& [character, code] : PunctuationKeys) {
    if (key == character)
      return code;
  }
  return UnnamedKey;
}

}  // namespace

std::uint16_t toKeyCode(const QKeyEvent& event) {
  const int key = event.key();
  if (event.modifiers().testFlag(Qt::KeypadModifier)) {
    if (const std::uint16_t code = keypadCode(key); code != 0)
      return code;
  }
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
    case Qt::Key_Clear:  // the keypad's 5 with Num Lock off
      return VK_CLEAR;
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
    case Qt::Key_Space:
      return ' ';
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
    default:
      return punctuationCode(key);
  }
}

ShiftState toShiftState(Qt::KeyboardModifiers modifiers) {
  return {modifiers.testFlag(Qt::ShiftModifier), modifiers.testFlag(Qt::AltModifier),
          modifiers.testFlag(Qt::ControlModifier)};
}

}  // namespace driftleaf
