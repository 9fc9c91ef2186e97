#include "platform/qt/NoteTextLayout.h"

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
  return widths_->empty() ? 0 : widths_->rbegin()->first;
}

QSizeF NoteTextLayout::documentSize() const {
  return {static_cast<qreal>(width()), static_cast<qreal>(document()->blockCount()) * pitch_};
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
  QTextOption option = document()->defaultTextOption();
  option.setWrapMode(QTextOption::NoWrap);
  option.setTextDirection(Qt::LeftToRight);
  option.setAlignment(Qt::AlignLeft);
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
  QTextBlock(block).setUserData(new LineWidth(widths_, static_cast<int>(std::ceil(x))));
  reportSize();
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
      const int start = selection.cursor.selectionStart() - position;
      const int end = selection.cursor.selectionEnd() - position;
      if (start < length && end > 0 && end > start) {
        QTextLayout::FormatRange range;
        range.start = std::max(start, 0);
        range.length = end - range.start;
        range.format = selection.format;
        selections.append(range);
      }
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

// The position under `point`: the line at its height, the character boundary nearest its x. A
// point beside the text finds the nearest line and column unless the hit must be exact.
int NoteTextLayout::hitTest(const QPointF& point, Qt::HitTestAccuracy accuracy) const {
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
