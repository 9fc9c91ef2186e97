#pragma once
// Memo1 on Qt: a QTextEdit in plain-text mode, set up as a bare multi-line edit control.

#include <string>
#include <string_view>

#include "platform/NoteWindow.h"

class QTextEdit;

namespace driftleaf {

class QtTextControl final : public TextControl {
 public:
  // Sets `edit` up: plain text, no frame, no document margin, no wrapping, no scroll bars, no
  // minimum size, every line exactly one font cell high.
  explicit QtTextControl(QTextEdit& edit);

  std::string text() const override;
  void setText(std::string_view text) override;
  FontSpec font() const override;
  void setFont(const FontSpec& font) override;

  QTextEdit& edit() { return edit_; }

 private:
  void applyLineHeight();

  QTextEdit& edit_;
  FontSpec font_;
  int lineHeight_ = 0;
};

}  // namespace driftleaf
