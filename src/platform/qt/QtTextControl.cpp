#include "platform/qt/QtTextControl.h"

#include <QFontMetrics>
#include <QPalette>
#include <QString>
#include <QTextBlock>
#include <QTextBlockFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

#include "platform/qt/Colours.h"
#include "platform/qt/Cursors.h"
#include "platform/qt/Fonts.h"

namespace driftleaf {
namespace {

// The document's text with every line break (paragraph or line separator) as CR LF.
std::string toCrLf(const QString& raw) {
  QString text;
  text.reserve(raw.size() + raw.size() / 8);
  for (const QChar ch : raw) {
    if (ch == QChar::ParagraphSeparator || ch == QChar::LineSeparator) {
      text += QStringLiteral("\r\n");
    } else {
      text += ch;
    }
  }
  return text.toStdString();
}

// CR LF, and a lone CR or LF, as the line breaks of a plain-text document.
QString fromCrLf(std::string_view text) {
  QString lines = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
  lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  lines.replace(QChar('\r'), QChar('\n'));
  return lines;
}

}  // namespace

QtTextControl::QtTextControl(QTextEdit& edit) : edit_(edit) {
  edit_.setAcceptRichText(false);
  edit_.setFrameShape(QFrame::NoFrame);
  edit_.setLineWrapMode(QTextEdit::NoWrap);
  edit_.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  edit_.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  edit_.setTabChangesFocus(false);
  edit_.setMinimumSize(1, 1);
  edit_.setContextMenuPolicy(Qt::NoContextMenu);
  edit_.document()->setDocumentMargin(0);
  setFont(font_);
}

std::string QtTextControl::text() const {
  return toCrLf(edit_.document()->toRawText());
}

void QtTextControl::setText(std::string_view text) {
  edit_.setPlainText(fromCrLf(text));
  applyLineHeight();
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
  lineHeight_ = metrics.ascent() + metrics.descent();
  applyLineHeight();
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
  return edit_.document()->isModified();
}

void QtTextControl::setModified(bool modified) {
  edit_.document()->setModified(modified);
}

int QtTextControl::documentPosition(std::int32_t position) const {
  const QTextDocument& document = *edit_.document();
  if (position < 0)
    return document.characterCount() - 1;
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
    const int length = block.length() - 1;  // without the block's separator
    if (position <= length)
      return block.position() + position;
    position -= length + 2;
    if (position < 0)
      return block.position() + length;  // between CR and LF
  }
  return document.characterCount() - 1;
}

void QtTextControl::setSelection(std::int32_t start, std::int32_t end) {
  QTextCursor cursor(edit_.document());
  cursor.setPosition(documentPosition(start));
  cursor.setPosition(documentPosition(end), QTextCursor::KeepAnchor);
  edit_.setTextCursor(cursor);
}

void QtTextControl::scrollCaret() {
  edit_.ensureCursorVisible();
}

// Lays every line out at exactly one font cell. Block formats are part of the document's undo
// history, so the change is made with the history off; a changed font or a new text starts a
// fresh history. New lines typed later take their block's format and so keep the height.
void QtTextControl::applyLineHeight() {
  QTextDocument& document = *edit_.document();
  const bool modified = document.isModified();
  document.setUndoRedoEnabled(false);
  QTextBlockFormat format;
  format.setLineHeight(lineHeight_, QTextBlockFormat::FixedHeight);
  QTextCursor cursor(&document);
  cursor.select(QTextCursor::Document);
  cursor.mergeBlockFormat(format);
  document.setUndoRedoEnabled(true);
  document.setModified(modified);
}

}  // namespace driftleaf
