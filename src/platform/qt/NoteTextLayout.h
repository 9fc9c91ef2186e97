#pragma once
// The layout of a note's text in its QTextEdit: every paragraph is one line, every line exactly
// one font cell (the pitch) high, so line n's top is n × pitch. Nothing has to be positioned:
// a paragraph is laid out only when it is painted, hit or asked for its place, and a change lays
// out again only the paragraphs it touched. A keystroke costs the same in a note of ten lines
// and in one of ten thousand (Qt's own document layout moves every later line).

#include <QAbstractTextDocumentLayout>
#include <QFont>

#include <map>
#include <memory>

class QTextBlock;
class QTextDocument;

namespace driftleaf {

class NoteTextLayout final : public QAbstractTextDocumentLayout {
 public:
  explicit NoteTextLayout(QTextDocument* document);

  // The height of every line, in pixels (at least 1).
  void setLineHeight(int pitch);
  int lineHeight() const { return pitch_; }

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
  int width() const;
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
  mutable QSizeF reported_;
  mutable bool drawing_ = false;  // no signals while the view paints
};

}  // namespace driftleaf
