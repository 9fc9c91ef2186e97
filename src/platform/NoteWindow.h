#pragma once
// One note's window as the behaviour sees it: a borderless top-level window with no taskbar entry,
// holding the text control (Memo1) and a focus sink (Memo2).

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
  virtual void setText(std::string_view text) = 0;
  virtual FontSpec font() const = 0;
  virtual void setFont(const FontSpec& font) = 0;
};

// Events a note window reports to the behaviour.
class NoteWindowEvents {
 public:
  virtual ~NoteWindowEvents() = default;
  // A request to close the window (Alt+F4, the window manager); true lets it close.
  virtual bool closeRequested() = 0;
  // The window became the active one (true) or stopped being it (false).
  virtual void activationChanged(bool active) = 0;
};

class NoteWindow {
 public:
  // The smallest size a note window takes; smaller requests are raised to it.
  static constexpr std::int32_t MinWidth = 30;
  static constexpr std::int32_t MinHeight = 15;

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
  virtual void focusText() = 0;  // keyboard focus and caret to Memo1
  virtual void focusSink() = 0;  // keyboard focus to Memo2: no caret, keys reach no text

  virtual TextControl& memo1() = 0;
  virtual const TextControl& memo1() const = 0;
};

}  // namespace driftleaf
