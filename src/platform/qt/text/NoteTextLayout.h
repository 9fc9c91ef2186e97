#pragma once
// The layout of a note's text in its QTextEdit: every paragraph is one line, every line exactly
// one font cell (the pitch) high, so line n's top is n × pitch. Nothing has to be positioned:
// a paragraph is laid out only when it is painted, hit or asked for its place, and a change lays
// out again only the paragraphs it touched. A keystroke costs the same in a note of ten lines
// and in one of ten thousand (Qt's own document layout moves every later line).
// While the note is not being edited its document is empty and the layout shows the note's
// TextLines instead, line for line as the document's lines would be drawn: only the lines the
// view reaches are laid out, and only while they are in view.

#include <QAbstractTextDocumentLayout>
#include <QFont>

#include <QTextLayout>

#include <cstdint>
#include <map>
#include <memory>

class QTextBlock;
class QTextDocument;

namespace driftleaf {

class TextLines;

class NoteTextLayout final : public QAbstractTextDocumentLayout {
 public:
  explicit NoteTextLayout(QTextDocument* document);

  // The height of every line, in pixels (at least 1).
  void setLineHeight(int pitch);
  int lineHeight() const { return pitch_; }

  // Shows `lines` in place of the (empty) document, as wide as `width` until a wider line is
  // laid out; null shows the document again. The lines must outlive the showing.
  void showLines(const TextLines* lines, int width);
  const TextLines* shownLines() const { return lines_; }
  // The shown lines changed: they are laid out anew.
  void linesChanged();
  // The selection drawn in the shown lines, in their positions (start <= end).
  void setLinesSelection(std::int32_t start, std::int32_t end);
  // The caret's cell at a position of the shown lines, as the view measures its own caret.
  QRectF shownCaretRect(std::int32_t position);
  // How wide the text is as far as it has been laid out.
  int width() const;

  void draw(QPainter* painter, const PaintContext& context) override;
  int hitTest(const QPointF& point, Qt::HitTestAccuracy accuracy) const override;
  int pageCount() const override { return 1; }
  // As wide as the widest line that has been laid out (and not changed since), as high as all
  // the lines. The view scrolls sideways only as far as that.
  QSizeF documentSize() const override;
  QRectF frameBoundingRect(QTextFrame* frame) const override;
  QRectF blockBoundingRect(const QTextBlock& block) const override;

 protected:
  void documentChanged(int from, int removed, int added) override;

 private:
  // The settings every laid-out line depends on; a change of any of them lays all out anew.
  struct Settings {
    QFont font;
    qreal tabStop = 0;
    int flags = 0;
    int direction = 0;
    bool operator==(const Settings&) const = default;
  };
  Settings settings() const;

  // Lays `block` out when it has no lines yet, and records its width.
  void ensureLaidOut(const QTextBlock& block) const;
  // The option every line is laid out with, and the laying out itself; the line's width.
  QTextOption lineOption() const;
  static qreal layOutLine(QTextLayout& layout, const QTextOption& option);
  // Shown line n, laid out (kept while it is near the view).
  QTextLayout& shownLine(std::int32_t n);
  void drawShownLines(QPainter* painter, const PaintContext& context);
  // Clears every laid-out shown line.
  void forgetShownLines();
  // Tells the view when the document's size has changed since it was last told.
  void reportSize() const;
  // The top of `block`'s line in the document.
  qreal top(const QTextBlock& block) const;

  int pitch_ = 1;
  int blockCount_ = 1;
  Settings settings_;
  // How many laid-out lines have each width. Each line's count is held by a record in its block,
  // which the document deletes with the block, so a removed line stops counting by itself.
  std::shared_ptr<std::map<int, int>> widths_;
  // The lines shown instead of the document, those of them laid out, the widest of those, and
  // the selection drawn in them.
  const TextLines* lines_ = nullptr;
  std::map<std::int32_t, std::unique_ptr<QTextLayout>> shown_;
  int shownWidth_ = 0;
  std::int32_t selectionStart_ = 0, selectionEnd_ = 0;
  mutable QSizeF reported_;       // after the lines: the first size is theirs
  mutable bool drawing_ = false;  // no signals while the view paints
};

}  // namespace driftleaf
