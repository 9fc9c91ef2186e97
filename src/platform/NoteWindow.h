#pragma once
// One note's window as the behaviour sees it: a borderless top-level window with no taskbar entry,
// holding the text control and a focus sink.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/Types.h"

namespace driftleaf {

// The note's multi-line plain-text control. Text crosses this interface as UTF-8 with lines
// separated by CR LF, exactly as the note's text file holds it.
class TextControl {
 public:
  virtual ~TextControl() = default;
  virtual std::string text() const = 0;
  // Takes the text over: a caller done with it moves it in, and a note of many megabytes is
  // not copied.
  virtual void setText(std::string text) = 0;
  virtual FontSpec font() const = 0;
  virtual void setFont(const FontSpec& font) = 0;

  // The control's line count: every hard line, a final empty one included; an empty text is
  // one line.
  virtual std::int32_t lineCount() const = 0;
  // Hard line i (0 <= i < lineCount()), without its line end.
  virtual std::string line(std::int32_t i) const = 0;

  // The pointer shape over the text.
  virtual void setCursor(CursorShape shape) = 0;

  // Set by every change the user makes; the program clears it.
  virtual bool modified() const = 0;
  virtual void setModified(bool modified) = 0;
  // Positions count UTF-16 code units of the text (a character beyond the Basic Multilingual
  // Plane is two), a line break as two, as the system's edit control counts them.
  // Selects from start to end (-1 is the end of the text); the caret is at the end.
  virtual void setSelection(std::int32_t start, std::int32_t end) = 0;
  virtual std::int32_t selectionStart() const = 0;
  virtual std::int32_t selectionEnd() const = 0;
  // The line that holds a position, and the position where a line starts.
  virtual std::int32_t lineFromChar(std::int32_t position) const = 0;
  virtual std::int32_t lineIndex(std::int32_t line) const = 0;
  // Replaces hard line i as a whole (a change of the text).
  virtual void replaceLine(std::int32_t i, std::string_view text) = 0;
  // Scrolls the caret into view.
  virtual void scrollCaret() = 0;

  // One step of undo: undoing again takes the undo back.
  virtual bool canUndo() const = 0;
  virtual void undo() = 0;
  // The clipboard commands on the selection; paste replaces it with the clipboard's text.
  virtual void cut() = 0;
  virtual void copy() = 0;
  virtual void paste() = 0;
  virtual void clear() = 0;
  // Suspends (false) or resumes (true) the control's painting; resuming repaints nothing by
  // itself.
  virtual void setRedraw(bool on) = 0;
};

// The modifier keys held with a key.
struct ShiftState {
  bool shift = false;
  bool alt = false;
  bool ctrl = false;
};

// Key codes, as the behaviour's handlers compare them.
inline constexpr std::uint16_t VK_BACK = 8, VK_TAB = 9, VK_RETURN = 13, VK_SHIFT = 16,
                               VK_CONTROL = 17, VK_MENU = 18, VK_ESCAPE = 27, VK_PRIOR = 33,
                               VK_NEXT = 34, VK_END = 35, VK_HOME = 36, VK_LEFT = 37, VK_UP = 38,
                               VK_RIGHT = 39, VK_DOWN = 40, VK_INSERT = 45, VK_DELETE = 46;
// Letters and digits are their upper-case ASCII codes ('A' is 65).

enum class MouseButton { Left, Right, Middle };

// Where a window draws itself; coordinates in the window, right and bottom exclusive.
class Canvas {
 public:
  virtual ~Canvas() = default;
  // A rectangle outlined with a dotted one-pixel pen of `pen`, its inside filled with `fill`.
  virtual void dottedRectangle(std::int32_t left, std::int32_t top, std::int32_t right,
                               std::int32_t bottom, Colour pen, Colour fill) = 0;
};

// Events a note window reports to the behaviour.
class NoteWindowEvents {
 public:
  virtual ~NoteWindowEvents() = default;
  // A request to close the window (Alt+F4, the window manager): may it close?
  virtual bool mayClose() = 0;
  // The window became the active one.
  virtual void activated() = 0;
  // The window stopped being the active one.
  virtual void deactivated() = 0;

  // The mouse on the window's margin, in window coordinates (while the window has the capture,
  // wherever the pointer is).
  virtual void marginMouseDown(MouseButton button, std::int32_t x, std::int32_t y) = 0;
  virtual void marginMouseMove(std::int32_t x, std::int32_t y) = 0;
  virtual void marginMouseUp(MouseButton button, std::int32_t x, std::int32_t y) = 0;
  // The mouse on the text, in the text control's coordinates (while the text control has the
  // capture, wherever the pointer is).
  virtual void textMouseDown(MouseButton button, std::int32_t x, std::int32_t y) = 0;
  virtual void textMouseMove(std::int32_t x, std::int32_t y) = 0;
  virtual void textMouseUp(MouseButton button, std::int32_t x, std::int32_t y) = 0;

  virtual void textDoubleClick() = 0;
  // Keys while the text control has the focus. A handler that sets `key` to 0 keeps it from the
  // control.
  virtual void textKeyDown(std::uint16_t& key, ShiftState shift) = 0;
  virtual void textKeyPress(char& key) = 0;  // a typed character (ASCII; others pass)
  virtual void textKeyUp(std::uint16_t& key, ShiftState shift) = 0;
  // The text control's text changed, by the user or by the program.
  virtual void textChanged() = 0;
  // A key pressed while the focus sink has the focus (outside edit mode).
  virtual void sinkKeyDown(std::uint16_t& key, ShiftState shift) = 0;
  // A context-menu request from the keyboard (the Menu key, Shift+F10) while the text control or
  // the focus sink has the focus. A mouse press is reported as the press alone, never also as a
  // request. A handler that sets `handled` keeps the control's own menu from showing.
  virtual void textContextMenu(bool& handled) = 0;
  virtual void sinkContextMenu(bool& handled) = 0;

  // The window paints its face; the canvas is already filled with the window's colour.
  virtual void paint(Canvas& canvas) = 0;
};

// Which part of a note window receives the mouse wherever the pointer is.
enum class Capture { None, Window, Text };

class NoteWindow {
 public:
  // The smallest size a note window takes; smaller requests are raised to it.
  static constexpr std::int32_t MinWidth = 30;
  static constexpr std::int32_t MinHeight = 15;
  // The text control lies this far inside the window on every side; the band it leaves is the
  // margin.
  static constexpr std::int32_t TextInset = 3;
  // The margins of both sides of an axis: the window is this much wider and taller than its text
  // control.
  static constexpr std::int32_t TextMargins = 2 * TextInset;

  virtual ~NoteWindow() = default;

  virtual std::int32_t left() const = 0;
  virtual std::int32_t top() const = 0;
  virtual std::int32_t width() const = 0;
  virtual std::int32_t height() const = 0;
  virtual void setLeft(std::int32_t x) = 0;
  virtual void setTop(std::int32_t y) = 0;
  virtual void setWidth(std::int32_t w) = 0;
  virtual void setHeight(std::int32_t h) = 0;

  virtual Colour colour() const = 0;
  virtual void setColour(Colour c) = 0;  // the window's and the text control's background

  virtual void show() = 0;
  virtual void hide() = 0;
  virtual bool visible() const = 0;

  virtual void repaint() = 0;
  // The pointer shape over the margin.
  virtual void setCursor(CursorShape shape) = 0;
  // The mouse goes on being reported to the window or to the text control after the pointer has
  // left it, until released. The capture of one window ends any other.
  virtual void setCapture(Capture target) = 0;
  virtual void releaseCapture() = 0;
  virtual void focusText() = 0;  // keyboard focus and caret to the text control
  virtual void focusSink() = 0;  // keyboard focus to the focus sink: no caret, keys reach no text

  virtual TextControl& textControl() = 0;
  virtual const TextControl& textControl() const = 0;
};

}  // namespace driftleaf
