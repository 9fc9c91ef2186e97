// Qt's keys as key codes: a key's code names the key, never the character it types, so that
// typing punctuation beside a note neither adds nor deletes one nor moves through a text.

#include <QKeyEvent>

#include <cstdint>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "platform/qt/text/Keys.h"

namespace driftleaf {
namespace {

// Checks toKeyCode, which turns a Qt key event into a 16-bit key code, without a window or an
// event loop. The helper builds a key press on the stack from a key, its modifiers and its text,
// and returns the code for it; both tests go through it. The first test compares a table of named
// keys with exact codes, and the second sweeps the ASCII punctuation and asserts only which codes
// must not come out.
std::uint16_t codeOf(int key, Qt::KeyboardModifiers modifiers, const QString& text) {
  const QKeyEvent event(QEvent::KeyPress, key, modifiers, text);
  return toKeyCode(event);
}

struct KeyCase {
  const char* what;
  int key;
  Qt::KeyboardModifiers modifiers;
  // UTF-8, decoded with fromUtf8 before it goes into the event; empty for keys that type nothing.
  const char* text;
  std::uint16_t code;
};

TEST(KeysTest, EachKeyGivesTheCodeOfTheKeyItself) {
  constexpr Qt::KeyboardModifiers None = Qt::NoModifier;
  constexpr Qt::KeyboardModifiers Shift = Qt::ShiftModifier;
  constexpr Qt::KeyboardModifiers Keypad = Qt::KeypadModifier;
  // Rows that share a Qt key show what decides the code. Key_Minus gives VK_OEM_MINUS alone but
  // VK_SUBTRACT with the keypad modifier. Num Lock shows in the Qt key itself: keypad 0 arrives as
  // Key_0 or as Key_Insert. Shifted digits arrive as their symbol, so Key_Exclam has to lead back
  // to '1'.
  const KeyCase cases[] = {
      {"letter", Qt::Key_A, None, "a", 'A'},
      {"Ctrl+A", Qt::Key_A, Qt::ControlModifier, "\x01", 'A'},
      {"digit", Qt::Key_3, None, "3", '3'},
      {"space", Qt::Key_Space, None, " ", ' '},
      {"minus", Qt::Key_Minus, None, "-", VK_OEM_MINUS},
      {"period", Qt::Key_Period, None, ".", VK_OEM_PERIOD},
      {"comma", Qt::Key_Comma, None, ",", VK_OEM_COMMA},
      {"apostrophe", Qt::Key_Apostrophe, None, "'", VK_OEM_7},
      {"Shift+1", Qt::Key_Exclam, Shift, "!", '1'},
      {"Shift+9", Qt::Key_ParenLeft, Shift, "(", '9'},
      {"Shift+0", Qt::Key_ParenRight, Shift, ")", '0'},
      {"Shift+7", Qt::Key_Ampersand, Shift, "&", '7'},
      {"Shift+minus", Qt::Key_Underscore, Shift, "_", VK_OEM_MINUS},
      {"Ctrl+minus", Qt::Key_Minus, Qt::ControlModifier, "\x1f", VK_OEM_MINUS},
      {"keypad minus", Qt::Key_Minus, Keypad, "-", VK_SUBTRACT},
      {"keypad plus", Qt::Key_Plus, Keypad, "+", VK_ADD},
      {"keypad times", Qt::Key_Asterisk, Keypad, "*", VK_MULTIPLY},
      {"keypad divide", Qt::Key_Slash, Keypad, "/", VK_DIVIDE},
      {"keypad period, Num Lock on", Qt::Key_Period, Keypad, ".", VK_DECIMAL},
      {"keypad comma, Num Lock on", Qt::Key_Comma, Keypad, ",", VK_DECIMAL},
      {"keypad 0, Num Lock on", Qt::Key_0, Keypad, "0", VK_NUMPAD0},
      {"keypad 9, Num Lock on", Qt::Key_9, Keypad, "9", VK_NUMPAD0 + 9},
      {"keypad Enter", Qt::Key_Enter, Keypad, "\r", VK_RETURN},
      {"keypad 5, Num Lock off", Qt::Key_Clear, Keypad, "", VK_CLEAR},
      {"keypad 0, Num Lock off", Qt::Key_Insert, Keypad, "", VK_INSERT},
      {"keypad period, Num Lock off", Qt::Key_Delete, Keypad, "", VK_DELETE},
      {"keypad 9, Num Lock off", Qt::Key_PageUp, Keypad, "", VK_PRIOR},
      {"keypad 2, Num Lock off", Qt::Key_Down, Keypad, "", VK_DOWN},
      {"Insert", Qt::Key_Insert, None, "", VK_INSERT},
      {"Shift+Insert", Qt::Key_Insert, Shift, "", VK_INSERT},
      {"Delete", Qt::Key_Delete, None, "\x7f", VK_DELETE},
      {"Page Up", Qt::Key_PageUp, None, "", VK_PRIOR},
      {"Page Down", Qt::Key_PageDown, None, "", VK_NEXT},
      {"End", Qt::Key_End, None, "", VK_END},
      {"Home", Qt::Key_Home, None, "", VK_HOME},
      {"Left", Qt::Key_Left, None, "", VK_LEFT},
      {"Down", Qt::Key_Down, None, "", VK_DOWN},
      {"Escape", Qt::Key_Escape, None, "\x1b", VK_ESCAPE},
      {"Backspace", Qt::Key_Backspace, None, "\b", VK_BACK},
      {"F1", Qt::Key_F1, None, "", 112},
      {"a letter beyond ASCII", Qt::Key_Adiaeresis, None, "\u00e4", UnnamedKey},
      {"Caps Lock", Qt::Key_CapsLock, None, "", UnnamedKey},
  };
  for (const KeyCase& c : cases) {
    // A mismatch does not end the loop, so one run reports every wrong row by its name.
    EXPECT_EQ(codeOf(c.key, c.modifiers, QString::fromUtf8(c.text)), c.code) << c.what;
  }
}

// No character typed by a key of its own, on the keypad or off it, with or without Shift,
// gives a code the note's keys act on: Insert and Delete outside edit mode; the keys that do
// not hold back painting, Escape, Shift+Insert and Ctrl+A in edit mode.
TEST(KeysTest, NoTypedCharacterGivesTheCodeOfAKeyTheNoteActsOn) {
  // Several of these codes equal ASCII punctuation: '.' is 0x2E, as is VK_DELETE, and '-' is 0x2D,
  // as is VK_INSERT. A character passed through unchanged as a code would therefore act on the
  // note.
  const std::set<std::uint16_t> acted = {
      VK_BACK, VK_TAB,  VK_RETURN, VK_SHIFT, VK_CONTROL, VK_MENU, VK_ESCAPE, VK_PRIOR,  VK_NEXT,
      VK_END,  VK_HOME, VK_LEFT,   VK_UP,    VK_RIGHT,   VK_DOWN, VK_INSERT, VK_DELETE, 'A'};
  for (char16_t c = 0x21; c < 0x7F; ++c) {
    // Letters and digits are left out because their codes match their characters, and 'A' is
    // rightly in the set.
    if (QChar(c).isLetterOrNumber())
      continue;
    // The explicit KeyboardModifiers give all four elements one type, which the braced list needs
    // for its deduction.
    for (const Qt::KeyboardModifiers modifiers :
         {Qt::KeyboardModifiers(), Qt::KeyboardModifiers(Qt::ShiftModifier),
          Qt::KeyboardModifiers(Qt::KeypadModifier), Qt::ShiftModifier | Qt::ControlModifier}) {
      // Qt numbers its ASCII punctuation keys by character, so c serves as both key and text.
      const std::uint16_t code = codeOf(c, modifiers, QString(QChar(c)));
      EXPECT_FALSE(acted.contains(code)) << "'" << static_cast<char>(c) << "' with modifiers "
                                         << modifiers.toInt() << " gives " << code;
    }
  }
}

}  // namespace
}  // namespace driftleaf
