#include "platform/qt/text/QtTextControl.h"

#include <QFontMetrics>
#include <QPalette>
#include <QScrollBar>
#include <QString>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

#include <algorithm>
#include <cstring>
#include <memory>

#include "platform/qt/base/Colours.h"
#include "platform/qt/base/Cursors.h"
#include "platform/qt/text/Fonts.h"
#include "platform/qt/text/NoteTextEdit.h"
#include "platform/qt/text/NoteTextLayout.h"

namespace driftleaf {
namespace {

// The document's text with every line break (paragraph or line separator) as CR LF, in UTF-8,
// and a lone surrogate as "?", as QString::toUtf8 writes it. One pass over the text, straight
// into the result: a note may hold many megabytes.
std::string toCrLf(const QString& raw) {
  std::string text;
  text.reserve(static_cast<std::size_t>(raw.size()) + static_cast<std::size_t>(raw.size()) / 8);
  const QChar* p = raw.constData();
  const QChar* const end = p + raw.size();
  while (p < end) {
    const char32_t c = (p++)->unicode();
    if (c < 0x80) {
      text += static_cast<char>(c);
    } else if (c < 0x800) {
      text += static_cast<char>(0xC0 | (c >> 6));
      text += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c == QChar::LineSeparator || c == QChar::ParagraphSeparator) {
      text += "\r\n";
    } else if (QChar::isHighSurrogate(c) && p < end && p->isLowSurrogate()) {
      const char32_t u = QChar::surrogateToUcs4(static_cast<char16_t>(c), (p++)->unicode());
      text += static_cast<char>(0xF0 | (u >> 18));
      text += static_cast<char>(0x80 | ((u >> 12) & 0x3F));
      text += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
      text += static_cast<char>(0x80 | (u & 0x3F));
    } else if (QChar::isSurrogate(c)) {
      text += '?';
    } else {
      text += static_cast<char>(0xE0 | (c >> 12));
      text += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      text += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return text;
}

// True when the text is well-formed UTF-8 without a byte order mark at its start: the document
// would hold it character for character. Anything else goes through Qt's own decoding.
bool isPlainUtf8(std::string_view text) {
  const auto* p = reinterpret_cast<const unsigned char*>(text.data());
  const auto* const end = p + text.size();
  if (text.starts_with("\xEF\xBB\xBF"))
    return false;
  while (p < end) {
    const unsigned char c = *p;
    if (c < 0x80) {
      ++p;
      continue;
    }
    int more = 0;
    unsigned char low = 0x80, high = 0xBF;  // the second byte's range
    if (c >= 0xC2 && c <= 0xDF) {
      more = 1;
    } else if (c >= 0xE0 && c <= 0xEF) {
      more = 2;
      low = c == 0xE0 ? 0xA0 : 0x80;   // no overlong form
      high = c == 0xED ? 0x9F : 0xBF;  // no surrogate
    } else if (c >= 0xF0 && c <= 0xF4) {
      more = 3;
      low = c == 0xF0 ? 0x90 : 0x80;
      high = c == 0xF4 ? 0x8F : 0xBF;  // nothing past U+10FFFF
    } else {
      return false;
    }
    if (end - p <= more || p[1] < low || p[1] > high)
      return false;
    for (int k = 2; k <= more; ++k) {
      if ((p[k] & 0xC0) != 0x80)
        return false;
    }
    p += more + 1;
  }
  return true;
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
  // A note starts outside edit mode, where the pointer over its text is the arrow; the edit
  // control's own I-beam shows only while the behaviour asks for it.
  edit_.viewport()->setCursor(Qt::ArrowCursor);
  edit_.document()->setDocumentMargin(0);
  // The control keeps one step of undo of its own (OneStepUndo), as the note's text control does.
  edit_.document()->setUndoRedoEnabled(false);
  layout_ = new NoteTextLayout(edit_.document());
  edit_.document()->setDocumentLayout(layout_);  // the document owns it
  layout_->showLines(&lines_, 0);
  QObject::connect(
      edit_.document(), &QTextDocument::contentsChange, &edit_,
      [this](int from, int removed, int added) { contentsChange(from, removed, added); });
  // The widget asks for the document before an event that needs it (the focus, a key, the
  // mouse, a drop); it goes back to rest once the text control has lost the focus and no drag is
  // over it.
  edit_.onWake([this] {
    wake();
    restSoon();
  });
  edit_.onFocusLost([this] { restSoon(); });
  setFont(font_);
  QAccessible::installActivationObserver(this);
  accessible_ = QAccessible::isActive();
  if (accessible_)
    wake();
}

QtTextControl::~QtTextControl() {
  QAccessible::removeActivationObserver(this);
  edit_.onWake(nullptr);
  edit_.onFocusLost(nullptr);
  layout_->showLines(nullptr, 0);
}

void QtTextControl::contentsChange(int from, int removed, int added) {
  if (formatting_)
    return;
  undo_.changed(from, removed, added);
  if (linesCurrent_) {
    linesCurrent_ = false;
    lines_.release();  // the document holds the only copy until the note rests again
  }
  modified_ = true;
  if (changed_)
    changed_();
}

void QtTextControl::wake() {
  if (!resting_)
    return;
  QScrollBar& across = *edit_.horizontalScrollBar();
  QScrollBar& down = *edit_.verticalScrollBar();
  const int x = across.value(), y = down.value();
  formatting_ = true;
  layout_->showLines(nullptr, 0);
  const QString text = fromCrLf(lines_.text());
  edit_.document()->setPlainText(text);
  QTextCursor cursor(edit_.document());
  cursor.setPosition(anchor_ - lines_.lineFromChar(anchor_));
  cursor.setPosition(caret_ - lines_.lineFromChar(caret_), QTextCursor::KeepAnchor);
  edit_.setTextCursor(cursor);
  formatting_ = false;
  resting_ = false;
  linesCurrent_ = true;
  undo_.attach(text);
  // The lines in view are laid out, so that the view scrolls sideways as far as it did.
  const int pitch = layout_->lineHeight();
  const QTextDocument& document = *edit_.document();
  for (int n = y / pitch; n <= (y + edit_.viewport()->height()) / pitch; ++n) {
    const QTextBlock block = document.findBlockByNumber(n);
    if (!block.isValid())
      break;
    layout_->blockBoundingRect(block);
  }
  across.setValue(x);
  down.setValue(y);
}

void QtTextControl::rest() {
  if (resting_)
    return;
  QTextDocument& document = *edit_.document();
  if (!linesCurrent_)
    lines_.assign(toCrLf(document.toRawText()));
  const QTextCursor cursor = edit_.textCursor();
  anchor_ = textPosition(cursor.anchor());
  caret_ = textPosition(cursor.position());
  QScrollBar& across = *edit_.horizontalScrollBar();
  QScrollBar& down = *edit_.verticalScrollBar();
  const int x = across.value(), y = down.value();
  formatting_ = true;
  layout_->showLines(&lines_, layout_->width());
  document.setPlainText(QString());
  formatting_ = false;
  undo_.detach();
  resting_ = true;
  linesCurrent_ = true;
  layout_->setLinesSelection(std::min(anchor_, caret_), std::max(anchor_, caret_));
  across.setValue(x);
  down.setValue(y);
}

// An assistive tool reads the text from the document: it wakes every note while one is active.
void QtTextControl::accessibilityActiveChanged(bool active) {
  accessible_ = active;
  if (active)
    wake();
  else
    restSoon();
}

// After the event being handled. The timer is made when it is first needed: most notes are
// never edited.
void QtTextControl::restSoon() {
  if (restCheck_ == nullptr) {
    restCheck_ = std::make_unique<QTimer>();
    restCheck_->setSingleShot(true);
    restCheck_->setInterval(0);
    QObject::connect(restCheck_.get(), &QTimer::timeout, [this] {
      if (!edit_.hasFocus() && !edit_.dragOver() && !accessible_)
        rest();
    });
  }
  restCheck_->start();
}

// As the view scrolls a caret into view: the caret's cell, five pixels wider on each side,
// brought just inside the view. A view shorter than the cell shows the cell's top: a note gets
// its text before its size, while its text area is still shorter than one line, and would
// otherwise keep showing its first line cut off at the top once it has its size.
void QtTextControl::showRestingCaret() {
  const QRect caret = layout_->shownCaretRect(caret_).adjusted(-5, 0, 5, 0).toRect();
  QScrollBar& across = *edit_.horizontalScrollBar();
  QScrollBar& down = *edit_.verticalScrollBar();
  const int width = edit_.viewport()->width(), height = edit_.viewport()->height();
  if (caret.x() < across.value()) {
    across.setValue(caret.x());
  } else if (caret.x() + caret.width() > across.value() + width) {
    across.setValue(caret.x() + caret.width() - width);
  }
  if (caret.y() < down.value() || caret.height() > height) {
    down.setValue(caret.y());
  } else if (caret.y() + caret.height() > down.value() + height) {
    down.setValue(caret.y() + caret.height() - height);
  }
}

std::string QtTextControl::text() const {
  if (resting_ || linesCurrent_)
    return lines_.text();
  return toCrLf(edit_.document()->toRawText());
}

// The program's change: the undo step goes and the modified flag stays as it was. The change is
// reported once the text is whole and laid out. Text that is not plain UTF-8 is decoded as the
// document decodes it, so that it reads back the same whoever holds it.
void QtTextControl::setText(std::string text) {
  const bool modified = modified_;
  if (!isPlainUtf8(text))
    text = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())).toStdString();
  lines_.assign(std::move(text));
  anchor_ = caret_ = 0;
  if (resting_) {
    layout_->linesChanged();
    layout_->setLinesSelection(0, 0);
    showRestingCaret();
  } else {
    formatting_ = true;
    // The document itself: QTextEdit::setPlainText would then give every character of the text
    // the control's insertion format, one more pass over the text, to no effect here (the font
    // and the colour are the document's and the palette's).
    edit_.document()->setPlainText(fromCrLf(lines_.text()));
    edit_.moveCursor(QTextCursor::Start);
    // The start of the text is the view's top-left corner, also in a view shorter than a line,
    // where Qt would show the first line's bottom.
    edit_.horizontalScrollBar()->setValue(0);
    edit_.verticalScrollBar()->setValue(0);
    formatting_ = false;
    linesCurrent_ = true;
  }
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
  if (looksChanged_)
    looksChanged_();
}

std::int32_t QtTextControl::lineCount() const {
  if (resting_)
    return lines_.lineCount();
  return edit_.document()->blockCount();
}

std::string QtTextControl::line(std::int32_t i) const {
  if (resting_)
    return std::string(lines_.line(i));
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
  if (looksChanged_)
    looksChanged_();
  if (resting_) {
    anchor_ = lines_.snap(start);
    caret_ = lines_.snap(end);
    layout_->setLinesSelection(std::min(anchor_, caret_), std::max(anchor_, caret_));
    showRestingCaret();
    return;
  }
  QTextCursor cursor(edit_.document());
  cursor.setPosition(documentPosition(start));
  cursor.setPosition(documentPosition(end), QTextCursor::KeepAnchor);
  edit_.setTextCursor(cursor);
}

std::int32_t QtTextControl::selectionStart() const {
  if (resting_)
    return std::min(anchor_, caret_);
  return textPosition(edit_.textCursor().selectionStart());
}

std::int32_t QtTextControl::selectionEnd() const {
  if (resting_)
    return std::max(anchor_, caret_);
  return textPosition(edit_.textCursor().selectionEnd());
}

std::int32_t QtTextControl::lineFromChar(std::int32_t position) const {
  if (resting_)
    return lines_.lineFromChar(position);
  return edit_.document()->findBlock(documentPosition(position)).blockNumber();
}

std::int32_t QtTextControl::lineIndex(std::int32_t line) const {
  if (resting_)
    return lines_.lineIndex(line);
  return edit_.document()->findBlockByNumber(line).position() + line;
}

// The changes of the text are the document's: it takes the text for them, and gives it back
// once the control is not being edited.
void QtTextControl::replaceLine(std::int32_t i, std::string_view text) {
  wake();
  restSoon();
  const QTextBlock block = edit_.document()->findBlockByNumber(i);
  if (!block.isValid())
    return;
  QTextCursor cursor(block);
  cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
  cursor.insertText(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}

void QtTextControl::undo() {
  wake();
  restSoon();
  undo_.undo();
}

void QtTextControl::cut() {
  wake();
  restSoon();
  edit_.cut();
}

void QtTextControl::copy() {
  wake();
  restSoon();
  edit_.copy();
}

void QtTextControl::paste() {
  wake();
  restSoon();
  edit_.paste();
}

void QtTextControl::clear() {
  wake();
  restSoon();
  QTextCursor cursor = edit_.textCursor();
  cursor.removeSelectedText();
  edit_.setTextCursor(cursor);
}

// Painting resumes without a repaint of its own: the note repaints once it has been fitted.
void QtTextControl::setRedraw(bool on) {
  edit_.setUpdatesEnabled(on);
}

void QtTextControl::scrollCaret() {
  if (resting_) {
    showRestingCaret();
    return;
  }
  edit_.ensureCursorVisible();
}

}  // namespace driftleaf
