#pragma once
// The text control in memory: the text with CR LF line breaks, a selection, the modified flag, one
// step of undo, the clipboard commands and painting suspension, behaving as the note's text control
// does. Positions count UTF-16 code units, a line break as two. Every change of the text is
// reported to the note, as the real control reports it.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/NoteWindow.h"

namespace driftleaf::fake {

class FakeTextControl final : public TextControl {
 public:
  FakeTextControl(NoteWindowEvents& events, std::optional<std::string>& clipboard)
      : events_(events), clipboard_(clipboard) {}

  std::string text() const override { return text_; }
  void setText(std::string text) override;  // the program's change: no undo
  FontSpec font() const override { return font_; }
  void setFont(const FontSpec& font) override { font_ = font; }
  std::int32_t lineCount() const override { return static_cast<std::int32_t>(lines_.size()); }
  std::string line(std::int32_t i) const override;
  void setCursor(CursorShape shape) override { cursor = shape; }
  bool modified() const override { return modified_; }
  void setModified(bool value) override { modified_ = value; }
  void setSelection(std::int32_t start, std::int32_t end) override;
  std::int32_t selectionStart() const override { return selStart; }
  std::int32_t selectionEnd() const override { return selEnd; }
  std::int32_t lineFromChar(std::int32_t position) const override;
  std::int32_t lineIndex(std::int32_t line) const override;
  void replaceLine(std::int32_t i, std::string_view text) override;
  void scrollCaret() override { ++caretScrolls; }
  bool canUndo() const override { return undo_.has_value(); }
  void undo() override;
  void cut() override;
  void copy() override;
  void paste() override;
  void clear() override;
  void setRedraw(bool on) override;

  // Test control.
  // The user types: the selection is replaced by the text (the caret after it).
  void type(std::string_view typed);
  std::int32_t length() const;  // in positions

  mutable int linesRead = 0;  // lines read by line(): how much of the text was measured
  CursorShape cursor = CursorShape::Default;
  std::int32_t selStart = 0, selEnd = 0;
  int caretScrolls = 0;
  bool painting = true;
  int suspensions = 0;                 // how often painting was suspended
  std::vector<bool> paintingAtChange;  // whether painting was on when each change arrived

 private:
  // A user's change: replaces [from, to) with the text, keeps one undo step, marks the text
  // modified and reports it.
  void edit(std::int32_t from, std::int32_t to, std::string_view inserted);
  void assign(std::string text);

  NoteWindowEvents& events_;
  std::optional<std::string>& clipboard_;
  std::string text_;
  std::vector<std::string> lines_{""};
  FontSpec font_;
  bool modified_ = false;
  struct Undo {
    std::string text;
    std::int32_t selStart, selEnd;
  };
  std::optional<Undo> undo_;
};

}  // namespace driftleaf::fake
