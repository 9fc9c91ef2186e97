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
  std::int32_t lineCount() const override;
  std::string line(std::int32_t i) const override;
  void setCursor(CursorShape shape) override;
  bool modified() const override;
  void setModified(bool modified) override;
  void setSelection(std::int32_t start, std::int32_t end) override;
  void scrollCaret() override;

  QTextEdit& edit() { return edit_; }

 private:
  void applyLineHeight();
  // A position in the CR LF text (a line break counts two) as a position in the document.
  int documentPosition(std::int32_t position) const;

  QTextEdit& edit_;
  FontSpec font_;
  int lineHeight_ = 0;
};

}  // namespace driftleaf
