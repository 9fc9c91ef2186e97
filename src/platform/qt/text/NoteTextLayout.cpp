#include "platform/qt/text/NoteTextLayout.h"

#include <QMetaObject>
#include <QPainter>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QTextOption>

#include <algorithm>
#include <climits>
#include <cmath>
#include <utility>

#include "platform/rules/TextLines.h"

namespace driftleaf {
namespace {

// Wider than any line: an update of a whole line, whatever the horizontal scroll.
constexpr qreal Everything = 1e9;

// A laid-out line's width, counted in the layout's tally for as long as the record lives.
class LineWidth final : public QTextBlockUserData {
 public:
  LineWidth(std::shared_ptr<std::map<int, int>> widths, int width)
      : widths_(std::move(widths)), width_(width) {
    ++(*widths_)[width_];
  }
  ~LineWidth() override {
    const auto counted = widths_->find(width_);
    if (--counted->second == 0)
      widths_->erase(counted);
  }
  LineWidth(const LineWidth&) = delete;
  LineWidth& operator=(const LineWidth&) = delete;

 private:
  std::shared_ptr<std::map<int, int>> widths_;
  int width_;
};

// The part of a selection [start, end) that falls in a line starting at `position`, `length`
// long with its line end, all in the document's positions.
void AddSelection(QList<QTextLayout::FormatRange>& ranges, int start, int end, int position,
                  int length, const QTextCharFormat& format) {
  start -= position;
  end -= position;
  if (start < length && end > 0 && end > start) {
    QTextLayout::FormatRange range;
    range.start = std::max(start, 0);
    range.length = end - range.start;
    range.format = format;
    ranges.append(range);
  }
}

// How many of the shown lines beyond those just drawn stay laid out.
constexpr std::int32_t KeptBeyondView = 64;

}  // namespace

NoteTextLayout::NoteTextLayout(QTextDocument* document)
    : QAbstractTextDocumentLayout(document),
      blockCount_(document->blockCount()),
      settings_(settings()),
      widths_(std::make_shared<std::map<int, int>>()),
      reported_(documentSize()) {}

NoteTextLayout::Settings NoteTextLayout::settings() const {
  const QTextDocument& doc = *document();
  const QTextOption option = doc.defaultTextOption();
  return {doc.defaultFont(), option.tabStopDistance(), static_cast<int>(option.flags()),
          static_cast<int>(option.textDirection())};
}

void NoteTextLayout::setLineHeight(int pitch) {
  pitch = std::max(pitch, 1);
  if (pitch == pitch_)
    return;
  pitch_ = pitch;
  reportSize();
  emit update(QRectF(0, 0, Everything, Everything));
}

qreal NoteTextLayout::top(const QTextBlock& block) const {
  return static_cast<qreal>(block.blockNumber()) * pitch_;
}

int NoteTextLayout::width() const {
  if (lines_ != nullptr)
    return shownWidth_;
  return widths_->empty() ? 0 : widths_->rbegin()->first;
}

QSizeF NoteTextLayout::documentSize() const {
  const int count = lines_ != nullptr ? lines_->lineCount() : document()->blockCount();
  return {static_cast<qreal>(width()), static_cast<qreal>(count) * pitch_};
}

void NoteTextLayout::showLines(const TextLines* lines, int width) {
  lines_ = lines;
  forgetShownLines();
  shownWidth_ = width;
  selectionStart_ = selectionEnd_ = 0;
  reportSize();
  emit update(QRectF(0, 0, Everything, Everything));
}

void NoteTextLayout::linesChanged() {
  forgetShownLines();
  shownWidth_ = 0;
  reportSize();
  emit update(QRectF(0, 0, Everything, Everything));
}

void NoteTextLayout::setLinesSelection(std::int32_t start, std::int32_t end) {
  if (start == selectionStart_ && end == selectionEnd_)
    return;
  selectionStart_ = start;
  selectionEnd_ = end;
  emit update(QRectF(0, 0, Everything, Everything));
}

QRectF NoteTextLayout::shownCaretRect(std::int32_t position) {
  const std::int32_t n = lines_->lineFromChar(position);
  const int column = position - lines_->lineIndex(n);
  const QTextLine line = shownLine(n).lineForTextPosition(column);
  bool ok = false;
  const int caretWidth = property("cursorWidth").toInt(&ok);
  const qreal top = static_cast<qreal>(n) * pitch_;
  if (!line.isValid())
    return {0, top, static_cast<qreal>(ok ? caretWidth : 1), 10};
  return {line.cursorToX(column), top + line.y(), static_cast<qreal>(ok ? caretWidth : 1),
          line.height()};
}

void NoteTextLayout::forgetShownLines() {
  shown_.clear();
}

void NoteTextLayout::reportSize() const {
  const QSizeF size = documentSize();
  if (size == reported_)
    return;
  reported_ = size;
  auto* self = const_cast<NoteTextLayout*>(this);
  if (drawing_) {
    // The view adjusts its scrolling to the new size once it has painted.
    QMetaObject::invokeMethod(
        self, [self] { emit self->documentSizeChanged(self->documentSize()); },
        Qt::QueuedConnection);
  } else {
    emit self->documentSizeChanged(size);
  }
}

QRectF NoteTextLayout::frameBoundingRect(QTextFrame* frame) const {
  if (frame != document()->rootFrame())
    return {};
  return {QPointF(0, 0), documentSize()};
}

QRectF NoteTextLayout::blockBoundingRect(const QTextBlock& block) const {
  if (!block.isValid())
    return {};
  if (lines_ != nullptr)  // the empty document's one line, never drawn
    return {0, 0, static_cast<qreal>(width()), static_cast<qreal>(pitch_)};
  ensureLaidOut(block);
  return {0, top(block), std::max<qreal>(width(), block.layout()->maximumWidth()),
          static_cast<qreal>(pitch_)};
}

// The paragraph is one row. Its text runs left to right, as in the edit control it stands for,
// and never wraps. Should a line separator get inside it (typed, pasted and stored ones become
// paragraph ends before they get there), it ends a QTextLine and the next one continues on the row.
void NoteTextLayout::ensureLaidOut(const QTextBlock& block) const {
  QTextLayout& layout = *block.layout();
  if (layout.lineCount() > 0)
    return;
  const qreal x = layOutLine(layout, lineOption());
  QTextBlock(block).setUserData(new LineWidth(widths_, static_cast<int>(std::ceil(x))));
  reportSize();
}

QTextOption NoteTextLayout::lineOption() const {
  QTextOption option = document()->defaultTextOption();
  option.setWrapMode(QTextOption::NoWrap);
  option.setTextDirection(Qt::LeftToRight);
  option.setAlignment(Qt::AlignLeft);
  return option;
}

qreal NoteTextLayout::layOutLine(QTextLayout& layout, const QTextOption& option) {
  layout.setTextOption(option);
  layout.beginLayout();
  qreal x = 0;
  for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
    line.setLeadingIncluded(false);
    line.setLineWidth(static_cast<qreal>(INT_MAX));
    line.setPosition(QPointF(x, 0));
    x += line.naturalTextWidth();
  }
  layout.endLayout();
  return x;
}

// A shown line is laid out as the document lays out its paragraph: the document's font and
// options, the same text.
QTextLayout& NoteTextLayout::shownLine(std::int32_t n) {
  std::unique_ptr<QTextLayout>& kept = shown_[n];
  if (kept == nullptr) {
    const std::string_view text = lines_->line(n);
    kept = std::make_unique<QTextLayout>(
        QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())),
        document()->defaultFont());
    const int width = static_cast<int>(std::ceil(layOutLine(*kept, lineOption())));
    if (width > shownWidth_) {
      shownWidth_ = width;
      reportSize();
    }
  }
  return *kept;
}

// A change lays out again only the paragraphs it touched; the lines after it keep their layout,
// as their places follow from their numbers. A whole-document report without a change of text
// (the view's new size, a new font or tab stop) lays everything out again only when something
// the lines depend on has changed.
void NoteTextLayout::documentChanged(int from, int removed, int added) {
  const QTextDocument& doc = *document();
  const bool countChanged = doc.blockCount() != blockCount_;
  blockCount_ = doc.blockCount();
  const bool everything = from == 0 && removed == 0 && added == doc.characterCount();
  if (everything) {
    const Settings now = settings();
    const bool relayout = now != settings_;
    if (relayout) {
      settings_ = now;
      forgetShownLines();
      shownWidth_ = 0;
      for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        block.clearLayout();
        block.setUserData(nullptr);
      }
    }
    reportSize();
    emit update(QRectF(0, 0, Everything, Everything));
    return;
  }
  const QTextBlock first = doc.findBlock(from);
  const QTextBlock last = doc.findBlock(std::clamp(from + added, 0, doc.characterCount() - 1));
  for (QTextBlock block = first; block.isValid(); block = block.next()) {
    block.clearLayout();
    block.setUserData(nullptr);  // its width counts again once it is laid out anew
    if (block == last)
      break;
  }
  // Lines that went with the change took their widths along.
  reportSize();
  if (!first.isValid())
    return;
  if (countChanged) {
    emit update(QRectF(0, top(first), Everything, Everything));
  } else {
    emit update(QRectF(0, top(first), Everything,
                       static_cast<qreal>(last.blockNumber() - first.blockNumber() + 1) * pitch_));
  }
}

// Paints the lines the clip reaches, with the selections and the caret the view asks for.
void NoteTextLayout::draw(QPainter* painter, const PaintContext& context) {
  if (lines_ != nullptr) {
    drawShownLines(painter, context);
    return;
  }
  const QTextDocument& doc = *document();
  const int lastBlock = doc.blockCount() - 1;
  int firstLine = 0, lastLine = lastBlock;
  if (context.clip.isValid()) {
    firstLine = std::clamp(static_cast<int>(std::floor(context.clip.top() / pitch_)), 0, lastBlock);
    lastLine =
        std::clamp(static_cast<int>(std::ceil(context.clip.bottom() / pitch_)) - 1, 0, lastBlock);
  }
  bool ok = false;
  const int caretWidth = property("cursorWidth").toInt(&ok);
  drawing_ = true;
  painter->save();
  painter->setPen(context.palette.color(QPalette::Text));
  QTextBlock block = doc.findBlockByNumber(firstLine);
  for (int n = firstLine; n <= lastLine && block.isValid(); ++n, block = block.next()) {
    ensureLaidOut(block);
    QTextLayout& layout = *block.layout();
    const int position = block.position();
    const int length = block.length();
    QList<QTextLayout::FormatRange> selections;
    for (const Selection& selection : context.selections) {
      AddSelection(selections, selection.cursor.selectionStart(), selection.cursor.selectionEnd(),
                   position, length, selection.format);
    }
    const QPointF origin(0, static_cast<qreal>(n) * pitch_);
    layout.draw(painter, origin, selections, context.clip);
    int caret = -1;
    if (context.cursorPosition < -1) {
      // The caret stands in the input method's text being composed.
      if (!layout.preeditAreaText().isEmpty())
        caret = layout.preeditAreaPosition() - (context.cursorPosition + 2);
    } else if (context.cursorPosition >= position && context.cursorPosition < position + length) {
      caret = context.cursorPosition - position;
    }
    if (caret >= 0)
      layout.drawCursor(painter, origin, caret, ok ? caretWidth : 1);
  }
  painter->restore();
  drawing_ = false;
}

// The shown lines the clip reaches, with their selection drawn as the view draws a selection
// without the focus. Positions are turned into the document's (a line break counts one), so
// that a selection is drawn exactly as the document would draw it.
void NoteTextLayout::drawShownLines(QPainter* painter, const PaintContext& context) {
  const TextLines& lines = *lines_;
  const std::int32_t last = lines.lineCount() - 1;
  std::int32_t firstLine = 0, lastLine = last;
  if (context.clip.isValid()) {
    firstLine =
        std::clamp(static_cast<std::int32_t>(std::floor(context.clip.top() / pitch_)), 0, last);
    lastLine = std::clamp(static_cast<std::int32_t>(std::ceil(context.clip.bottom() / pitch_)) - 1,
                          0, last);
  }
  const auto documentPosition = [&](std::int32_t position) {
    return lines.snap(position) - lines.lineFromChar(position);
  };
  const int selectionStart = documentPosition(selectionStart_);
  const int selectionEnd = documentPosition(selectionEnd_);
  QTextCharFormat selected;
  selected.setBackground(context.palette.brush(QPalette::Inactive, QPalette::Highlight));
  selected.setForeground(context.palette.brush(QPalette::Inactive, QPalette::HighlightedText));
  drawing_ = true;
  painter->save();
  painter->setPen(context.palette.color(QPalette::Text));
  for (std::int32_t n = firstLine; n <= lastLine; ++n) {
    QTextLayout& layout = shownLine(n);
    QList<QTextLayout::FormatRange> selections;
    AddSelection(selections, selectionStart, selectionEnd, lines.lineIndex(n) - n,
                 lines.lineLength(n) + 1, selected);
    layout.draw(painter, QPointF(0, static_cast<qreal>(n) * pitch_), selections, context.clip);
  }
  painter->restore();
  drawing_ = false;
  // Lines far from the view are laid out again when they come back into it.
  shown_.erase(shown_.begin(), shown_.lower_bound(firstLine - KeptBeyondView));
  shown_.erase(shown_.upper_bound(lastLine + KeptBeyondView), shown_.end());
}

// The position under `point`: the line at its height, the character boundary nearest its x. A
// point beside the text finds the nearest line and column unless the hit must be exact.
int NoteTextLayout::hitTest(const QPointF& point, Qt::HitTestAccuracy accuracy) const {
  if (lines_ != nullptr)  // the document is empty
    return accuracy == Qt::ExactHit ? -1 : 0;
  const QTextDocument& doc = *document();
  const int n = static_cast<int>(std::floor(point.y() / pitch_));
  const bool exact = accuracy == Qt::ExactHit;
  if (exact && (n < 0 || n >= doc.blockCount() || point.x() < 0))
    return -1;
  const QTextBlock block = doc.findBlockByNumber(std::clamp(n, 0, doc.blockCount() - 1));
  ensureLaidOut(block);
  const QTextLayout& layout = *block.layout();
  QTextLine line = layout.lineAt(0);
  for (int i = 1; i < layout.lineCount(); ++i) {
    if (point.x() >= layout.lineAt(i).x())
      line = layout.lineAt(i);
  }
  if (exact && point.x() > line.x() + line.naturalTextWidth())
    return -1;
  return block.position() + line.xToCursor(point.x());
}

}  // namespace driftleaf
