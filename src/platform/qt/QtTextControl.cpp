#include "platform/qt/QtTextControl.h"

#include <QFontMetrics>
#include <QPalette>
#include <QString>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

#include <algorithm>
#include <cstring>

#include "platform/qt/Colours.h"
#include "platform/qt/Cursors.h"
#include "platform/qt/Fonts.h"
#include "platform/qt/NoteTextEdit.h"
#include "platform/qt/NoteTextLayout.h"

namespace driftleaf {
namespace {

// The document's text with every line break (paragraph or line separator) as CR LF, in UTF-8.
// One pass over the text: a note may hold many megabytes.
std::string toCrLf(const QString& raw) {
  const QByteArray utf8 = raw.toUtf8();
  // U+2028 and U+2029 are E2 80 A8 and E2 80 A9 in UTF-8.
  std::string text;
  text.reserve(static_cast<std::size_t>(utf8.size()) + static_cast<std::size_t>(utf8.size()) / 8);
  const char* p = utf8.constData();
  const char* const end = p + utf8.size();
  while (p < end) {
    const auto* lead =
        static_cast<const char*>(std::memchr(p, '\xE2', static_cast<std::size_t>(end - p)));
    if (lead == nullptr)
      lead = end;
    text.append(p, lead);
    p = lead;
    if (p == end)
      break;
    if (end - p >= 3 && static_cast<unsigned char>(p[1]) == 0x80 &&
        (static_cast<unsigned char>(p[2]) == 0xA8 || static_cast<unsigned char>(p[2]) == 0xA9)) {
      text += "\r\n";
      p += 3;
    } else {
      text += *p++;
    }
  }
  return text;
}

// CR LF, and a lone CR or LF, as the line breaks of a plain-text document. The Unicode line and
// paragraph separators are line breaks too: text() writes them as CR LF. One pass, in place.
QString fromCrLf(std::string_view text) {
  QString lines = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
  QChar* out = lines.data();
  const QChar* in = out;
  const QChar* const end = in + lines.size();
  while (in < end) {
    const QChar ch = *in++;
    if (ch == QChar('\r')) {
      if (in < end && *in == QChar('\n'))
        ++in;
      *out++ = QChar('\n');
    } else if (ch == QChar::LineSeparator || ch == QChar::ParagraphSeparator) {
      *out++ = QChar('\n');
    } else {
      *out++ = ch;
    }
  }
  lines.truncate(static_cast<qsizetype>(out - lines.data()));
  return lines;
}

}  // namespace

QtTextControl::QtTextControl(NoteTextEdit& edit) : edit_(edit), undo_(*edit.document()) {
  edit_.setAcceptRichText(false);
  edit_.setFrameShape(QFrame::NoFrame);
  edit_.setLineWrapMode(QTextEdit::NoWrap);
  edit_.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  edit_.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  edit_.setTabChangesFocus(false);
  edit_.setMinimumSize(1, 1);
  edit_.setContextMenuPolicy(Qt::NoContextMenu);
  edit_.document()->setDocumentMargin(0);
  // The control keeps one step of undo of its own (QtUndoStep), as the note's text control does.
  edit_.document()->setUndoRedoEnabled(false);
  layout_ = new NoteTextLayout(edit_.document());
  edit_.document()->setDocumentLayout(layout_);  // the document owns it
  QObject::connect(
      edit_.document(), &QTextDocument::contentsChange, &edit_,
      [this](int from, int removed, int added) { contentsChange(from, removed, added); });
  setFont(font_);
}

void QtTextControl::contentsChange(int from, int removed, int added) {
  if (formatting_)
    return;
  undo_.changed(from, removed, added);
  modified_ = true;
  if (changed_)
    changed_();
}

std::string QtTextControl::text() const {
  return toCrLf(edit_.document()->toRawText());
}

// The program's change: the undo step goes and the modified flag stays as it was. The change is
// reported once the text is whole and laid out.
void QtTextControl::setText(std::string_view text) {
  const bool modified = modified_;
  formatting_ = true;
  // The document itself: QTextEdit::setPlainText would then give every character of the text
  // the control's insertion format, one more pass over a text of perhaps a million lines, to
  // no effect here (the font and the colour are the document's and the palette's).
  edit_.document()->setPlainText(fromCrLf(text));
  edit_.moveCursor(QTextCursor::Start);
  formatting_ = false;
  undo_.reset();
  modified_ = modified;
  if (changed_)
    changed_();
}

FontSpec QtTextControl::font() const {
  return font_;
}

void QtTextControl::setFont(const FontSpec& font) {
  font_ = font;
  const QFont qfont = toQFont(font);
  edit_.setFont(qfont);
  QPalette palette = edit_.palette();
  palette.setColor(QPalette::Text, toQColor(font.colour));
  edit_.setPalette(palette);
  const QFontMetrics metrics(qfont);
  layout_->setLineHeight(metrics.ascent() + metrics.descent());
}

std::int32_t QtTextControl::lineCount() const {
  return edit_.document()->blockCount();
}

std::string QtTextControl::line(std::int32_t i) const {
  return edit_.document()->findBlockByNumber(i).text().toStdString();
}

void QtTextControl::setCursor(CursorShape shape) {
  edit_.viewport()->setCursor(toQCursor(shape));
}

bool QtTextControl::modified() const {
  return modified_;
}

void QtTextControl::setModified(bool modified) {
  modified_ = modified;
}

// A text position p lies in block n when the block starts at or before it: block n starts at
// its document position + n in the text.
int QtTextControl::documentPosition(std::int32_t position) const {
  const QTextDocument& document = *edit_.document();
  const int end = document.characterCount() - 1;
  if (position < 0)
    return end;
  int low = 0, high = document.blockCount() - 1;
  while (low < high) {
    const int mid = (low + high + 1) / 2;
    if (document.findBlockByNumber(mid).position() + mid <= position) {
      low = mid;
    } else {
      high = mid - 1;
    }
  }
  const QTextBlock block = document.findBlockByNumber(low);
  const int inBlock = std::min(position - (block.position() + low), block.length() - 1);
  return std::min(block.position() + inBlock, end);
}

std::int32_t QtTextControl::textPosition(int documentPosition) const {
  return documentPosition + edit_.document()->findBlock(documentPosition).blockNumber();
}

void QtTextControl::setSelection(std::int32_t start, std::int32_t end) {
  QTextCursor cursor(edit_.document());
  cursor.setPosition(documentPosition(start));
  cursor.setPosition(documentPosition(end), QTextCursor::KeepAnchor);
  edit_.setTextCursor(cursor);
}

std::int32_t QtTextControl::selectionStart() const {
  return textPosition(edit_.textCursor().selectionStart());
}

std::int32_t QtTextControl::selectionEnd() const {
  return textPosition(edit_.textCursor().selectionEnd());
}

std::int32_t QtTextControl::lineFromChar(std::int32_t position) const {
  return edit_.document()->findBlock(documentPosition(position)).blockNumber();
}

std::int32_t QtTextControl::lineIndex(std::int32_t line) const {
  return edit_.document()->findBlockByNumber(line).position() + line;
}

void QtTextControl::replaceLine(std::int32_t i, std::string_view text) {
  const QTextBlock block = edit_.document()->findBlockByNumber(i);
  if (!block.isValid())
    return;
  QTextCursor cursor(block);
  cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
  cursor.insertText(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}

void QtTextControl::cut() {
  edit_.cut();
}

void QtTextControl::copy() {
  edit_.copy();
}

void QtTextControl::paste() {
  edit_.paste();
}

void QtTextControl::clear() {
  QTextCursor cursor = edit_.textCursor();
  cursor.removeSelectedText();
  edit_.setTextCursor(cursor);
}

// Painting resumes without a repaint of its own: the note repaints once it has been fitted.
void QtTextControl::setRedraw(bool on) {
  edit_.setUpdatesEnabled(on);
}

void QtTextControl::scrollCaret() {
  edit_.ensureCursorVisible();
}

}  // namespace driftleaf
