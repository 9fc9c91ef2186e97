#pragma once
// The text control on Qt: a NoteTextEdit in plain-text mode, set up as a bare multi-line edit
// control. Qt's document holds the text only while the note is being edited (the text control has
// the keyboard focus): at rest the text is kept as TextLines, which the layout draws, and the
// document is empty. A QTextDocument costs about 230 bytes a line beside its UTF-16 text (a note of
// 50 MB, some 400 MB); TextLines cost the text's UTF-8 and 4 bytes a line (12 beyond ASCII). The
// selection, the scroll position and the undo step go across each change of holder as they are.
// While an assistive tool (a screen reader) is active the text stays in the document, which is
// what such a tool reads.

#include <QAccessible>
#include <QTimer>

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/NoteWindow.h"
#include "platform/qt/text/OneStepUndo.h"
#include "platform/rules/TextLines.h"

namespace driftleaf {

class NoteTextEdit;
class NoteTextLayout;

class QtTextControl final : public TextControl, private QAccessible::ActivationObserver {
 public:
  // Sets `edit` up: plain text, no frame, no document margin, no wrapping, no scroll bars, no
  // minimum size, every line exactly one font cell high (NoteTextLayout).
  explicit QtTextControl(NoteTextEdit& edit);
  // The widget may outlive the control: it stops asking it and showing its lines.
  ~QtTextControl() override;
  QtTextControl(const QtTextControl&) = delete;
  QtTextControl& operator=(const QtTextControl&) = delete;

  std::string text() const override;
  void setText(std::string text) override;
  FontSpec font() const override;
  void setFont(const FontSpec& font) override;
  std::int32_t lineCount() const override;
  std::string line(std::int32_t i) const override;
  void setCursor(CursorShape shape) override;
  bool modified() const override;
  void setModified(bool modified) override;
  void setSelection(std::int32_t start, std::int32_t end) override;
  std::int32_t selectionStart() const override;
  std::int32_t selectionEnd() const override;
  std::int32_t lineFromChar(std::int32_t position) const override;
  std::int32_t lineIndex(std::int32_t line) const override;
  void replaceLine(std::int32_t i, std::string_view text) override;
  void scrollCaret() override;
  bool canUndo() const override { return undo_.canUndo(); }
  void undo() override;
  void cut() override;
  void copy() override;
  void paste() override;
  void clear() override;
  void setRedraw(bool on) override;

  // Called for every change of the text (not of its formats).
  void onChange(std::function<void()> changed) { changed_ = std::move(changed); }
  // Called for every change of how the text looks that is not one of the text: its font, its
  // colour, the selection.
  void onLooksChanged(std::function<void()> changed) { looksChanged_ = std::move(changed); }

  NoteTextEdit& edit() { return edit_; }

  // Whether the document holds the text (the note is being edited, or an event of the widget
  // needed it a moment ago).
  bool awake() const { return !resting_; }

 private:
  // The document takes the text from the lines, with the selection, the scroll position and the
  // undo step; and gives it back once the text control no longer has the focus.
  void wake();
  void rest();
  void restSoon();
  // Scrolls the caret at rest into view, as the view scrolls its own caret into view.
  void showRestingCaret();
  // A position in the CR LF text (a line break counts two) as a position in the document, and
  // back: the line breaks before a position are the number of its block.
  int documentPosition(std::int32_t position) const;
  std::int32_t textPosition(int documentPosition) const;
  void contentsChange(int from, int removed, int added);
  void accessibilityActiveChanged(bool active) override;

  NoteTextEdit& edit_;
  NoteTextLayout* layout_ = nullptr;  // owned by the document
  TextLines lines_;
  bool resting_ = true;
  bool linesCurrent_ = true;  // while awake: no change since the lines were given to the document
  std::int32_t anchor_ = 0, caret_ = 0;  // the selection at rest, in positions
  std::unique_ptr<QTimer> restCheck_;
  FontSpec font_;
  bool modified_ = false;
  bool formatting_ = false;
  bool accessible_ = false;  // an assistive tool is active  // the program is setting the text: not
                             // a change of the user's
  OneStepUndo undo_;
  std::function<void()> changed_;
  std::function<void()> looksChanged_;
};

}  // namespace driftleaf
