// The text control on Qt: the text as CR LF separated UTF-8, the font as stored, lines one cell
// apart.

#include <QAbstractTextDocumentLayout>
#include <QClipboard>
#include <QFontInfo>
#include <QGuiApplication>
#include <QImage>
#include <QInputMethodEvent>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>

#include <gtest/gtest.h>

#include <cmath>

#include "platform/qt/text/Fonts.h"
#include "platform/qt/text/NoteTextEdit.h"
#include "platform/qt/text/QtTextControl.h"
#include "platform/qt/text/QtTextMetrics.h"

namespace driftleaf {
namespace {

// The text control being edited: it has the focus, and Qt's document holds the text.
class QtTextControlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    edit_.show();
    edit_.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&edit_));
    edit_.setFocus();
    ASSERT_TRUE(textControl_.awake());
  }
  // The focused control's caret is no ink of a line.
  void hideCaret() { edit_.setCursorWidth(0); }

  // The top of each line as laid out, in document coordinates.
  std::vector<int> lineTops() const {
    std::vector<int> tops;
    const QTextDocument& document = *edit_.document();
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
      tops.push_back(static_cast<int>(document.documentLayout()->blockBoundingRect(block).top()));
    }
    return tops;
  }
  static std::vector<int> evenlySpaced(int count, int pitch) {
    std::vector<int> tops;
    for (int i = 0; i < count; ++i) {
      tops.push_back(i * pitch);
    }
    return tops;
  }

  NoteTextEdit edit_;
  QtTextControl textControl_{edit_};
  QtTextMetrics metrics_;
};

TEST_F(QtTextControlTest, TextRoundTripsAsCrLfSeparatedUtf8) {
  struct Case {
    std::string text;
    int lines;
  };
  const Case cases[] = {
      {"", 1},
      {"one line", 1},
      {"a\r\nb", 2},
      {"a\r\nb\r\n", 3},  // a final empty line
      {"\r\n\r\n", 3},
      {"Gr\xC3\xBC\xC3\x9F"
       "e \xE2\x9C\x93 \xF0\x9F\x98\x80\r\n\ttab",
       2},
      {"no\xC2\xA0"
       "break",
       1},  // kept, not turned into a space
  };
  for (const Case& c : cases) {
    textControl_.setText(c.text);
    EXPECT_EQ(textControl_.text(), c.text);
    EXPECT_EQ(edit_.document()->blockCount(), c.lines) << c.text;
  }
}

// Every kind of line break, stored, typed or pasted, ends a line that is shown, counted and
// stored as one.
TEST_F(QtTextControlTest, EveryLineBreakIsALineOfItsOwn) {
  textControl_.setText(
      "a\nb\rc\xE2\x80\xA8"
      "d");  // U+2028
  EXPECT_EQ(textControl_.text(), "a\r\nb\r\nc\r\nd");
  EXPECT_EQ(textControl_.lineCount(), 4);
  edit_.moveCursor(QTextCursor::End);
  QTest::keyClick(&edit_, Qt::Key_Return, Qt::ShiftModifier);  // a line separator in Qt's own
  QTest::keyClicks(&edit_, "e");
  EXPECT_EQ(textControl_.text(), "a\r\nb\r\nc\r\nd\r\ne");
  EXPECT_EQ(textControl_.lineCount(), 5);
  QGuiApplication::clipboard()->setText(QStringLiteral("f\u2028g\r\nh"));
  edit_.paste();
  EXPECT_EQ(textControl_.text(), "a\r\nb\r\nc\r\nd\r\nef\r\ng\r\nh");
  EXPECT_EQ(textControl_.lineCount(), 7);
}

TEST_F(QtTextControlTest, LinesAreOneFontCellApart) {
  FontSpec font;  // Times New Roman, -15
  textControl_.setFont(font);
  EXPECT_EQ(QFontInfo(edit_.font()).family(), "Liberation Serif");
  textControl_.setText("one\r\ntwo\r\nthree\r\nfour");
  const int cell = metrics_.lineHeight(font);
  EXPECT_EQ(lineTops(), evenlySpaced(4, cell));

  edit_.moveCursor(QTextCursor::End);
  QTest::keyClick(&edit_, Qt::Key_Return);  // a typed line takes the same height
  QTest::keyClicks(&edit_, "five");
  EXPECT_EQ(lineTops(), evenlySpaced(5, cell));

  font.height = -24;  // a new font lays the lines out anew
  textControl_.setFont(font);
  const int bigCell = metrics_.lineHeight(font);
  EXPECT_GT(bigCell, cell);
  EXPECT_EQ(lineTops(), evenlySpaced(5, bigCell));
  EXPECT_FALSE(edit_.document()->isUndoAvailable());
}

// Lines are drawn, hit and laid out at the pitch: the ink of a line stays in its cell, a point
// finds the line at its height, and a change lays out again only the line it touched.
TEST_F(QtTextControlTest, LinesAreDrawnAndHitAtThePitch) {
  FontSpec font;
  textControl_.setFont(font);
  const int cell = metrics_.lineHeight(font);
  textControl_.setText("Hgjy|\r\n\r\nHgjy| second\r\nfourth\r\nfar\r\nlast");
  hideCaret();
  QImage image(200, 4 * cell, QImage::Format_RGB32);
  const QRgb paper = edit_.palette().color(QPalette::Base).rgb();
  image.fill(paper);
  edit_.viewport()->render(&image, QPoint(), QRegion(image.rect()));
  auto inkIn = [&](int firstRow, int endRow) {
    for (int y = firstRow; y < endRow; ++y) {
      for (int x = 0; x < image.width(); ++x) {
        if (image.pixel(x, y) != paper)
          return true;
      }
    }
    return false;
  };
  EXPECT_TRUE(inkIn(0, cell));
  EXPECT_FALSE(inkIn(cell, 2 * cell));  // the empty line
  EXPECT_TRUE(inkIn(2 * cell, 3 * cell));

  QAbstractTextDocumentLayout& layout = *edit_.document()->documentLayout();
  const QTextDocument& document = *edit_.document();
  const int third = document.findBlockByNumber(2).position();
  const int fourth = document.findBlockByNumber(3).position();
  EXPECT_EQ(layout.hitTest(QPointF(0, 2.5 * cell), Qt::FuzzyHit), third);
  EXPECT_EQ(layout.hitTest(QPointF(-5, 2 * cell), Qt::FuzzyHit), third);
  EXPECT_EQ(layout.hitTest(QPointF(1000, 3.5 * cell), Qt::FuzzyHit), fourth + 6);  // its end
  EXPECT_EQ(layout.hitTest(QPointF(1000, 2.5 * cell), Qt::ExactHit), -1);
  EXPECT_EQ(layout.hitTest(QPointF(1, -1), Qt::ExactHit), -1);

  textControl_.setSelection(0, 0);
  QTest::keyClicks(&edit_, "typed ");
  EXPECT_EQ(document.findBlockByNumber(2).layout()->lineCount(), 1);  // kept, not laid out again
  EXPECT_EQ(document.findBlockByNumber(4).layout()->lineCount(), 0);  // never drawn nor hit
  EXPECT_EQ(lineTops(), evenlySpaced(6, cell));
  EXPECT_EQ(layout.hitTest(QPointF(0, 99.0 * cell), Qt::FuzzyHit),
            document.findBlockByNumber(5).position());  // below the text: its last line
}

// Text being composed by an input method is drawn in its line but is not yet the note's text.
TEST_F(QtTextControlTest, ComposedTextIsShownThenCommitted) {
  textControl_.setText("");
  hideCaret();
  QImage image(100, 40, QImage::Format_RGB32);
  const QRgb paper = edit_.palette().color(QPalette::Base).rgb();
  auto inked = [&] {
    image.fill(paper);
    edit_.viewport()->render(&image, QPoint(), QRegion(image.rect()));
    for (int y = 0; y < image.height(); ++y) {
      for (int x = 0; x < image.width(); ++x) {
        if (image.pixel(x, y) != paper)
          return true;
      }
    }
    return false;
  };
  EXPECT_FALSE(inked());
  QInputMethodEvent composing(QStringLiteral("e\u0301"), {});
  QCoreApplication::sendEvent(&edit_, &composing);
  EXPECT_TRUE(inked());
  EXPECT_EQ(textControl_.text(), "");
  QInputMethodEvent committed;
  committed.setCommitString(QStringLiteral("\u00E9"));
  QCoreApplication::sendEvent(&edit_, &committed);
  EXPECT_EQ(textControl_.text(), "\xC3\xA9");
  EXPECT_TRUE(textControl_.modified());
}

// The view may scroll sideways as far as the widest line, and no further once that line is gone.
TEST_F(QtTextControlTest, TheTextIsAsWideAsItsWidestLine) {
  FontSpec font;
  textControl_.setFont(font);
  textControl_.setText("short\r\na much longer line\r\nmid length");
  const QTextDocument& document = *edit_.document();
  QAbstractTextDocumentLayout& layout = *document.documentLayout();
  auto widthOf = [&](int line) {
    return static_cast<int>(
        std::ceil(document.findBlockByNumber(line).layout()->lineAt(0).naturalTextWidth()));
  };
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
    layout.blockBoundingRect(block);
  }
  EXPECT_EQ(layout.documentSize().width(), widthOf(1));
  textControl_.setSelection(5, textControl_.lineIndex(2));  // the long line and its line break
  textControl_.clear();
  EXPECT_EQ(textControl_.text(), "shortmid length");
  layout.blockBoundingRect(document.firstBlock());
  EXPECT_EQ(layout.documentSize().width(), widthOf(0));
}

TEST_F(QtTextControlTest, FontRoundTripsAsStored) {
  const FontSpec fonts[] = {
      {"Liberation Sans", 20, 0x00123456, 238, StyleBold | StyleStrikeOut},
      {"Times New Roman", -15, 0x00FF0000, 1, 0},
      {"DejaVu Sans Mono", -11, 0x80000008, 204, StyleItalic | StyleUnderline},
  };
  for (const FontSpec& font : fonts) {
    textControl_.setFont(font);
    EXPECT_EQ(textControl_.font(), font) << font.name;
  }
}

// The two line counts, hard lines, and positions that count a line break as two characters.
TEST_F(QtTextControlTest, LinesAndPositionsAsTheEditControlCountsThem) {
  const struct {
    const char* text;
    std::int32_t count;
    const char* last;
  } cases[] = {{"", 1, ""}, {"a", 1, "a"}, {"a\r\nb\r\n", 3, ""}, {"a\r\n\r\nlast", 3, "last"}};
  for (const auto& c : cases) {
    textControl_.setText(c.text);
    EXPECT_EQ(textControl_.lineCount(), c.count) << c.text;
    EXPECT_EQ(textControl_.line(c.count - 1), c.last) << c.text;
  }
  textControl_.setText("ab\r\ncd");
  textControl_.setSelection(4, -1);
  EXPECT_EQ(edit_.textCursor().selectedText(), QStringLiteral("cd"));
  textControl_.setSelection(1, 5);
  EXPECT_EQ(edit_.textCursor().selectedText(), QStringLiteral("b\u2029c"));
  EXPECT_FALSE(textControl_.modified());
  textControl_.setModified(true);
  EXPECT_TRUE(textControl_.modified());
}

// One step of undo over a run of typing; setText is the program's and leaves nothing to undo;
// the modified flag is set by every change but setText; changes are reported, formats are not.
TEST_F(QtTextControlTest, OneStepOfUndoAndTheModifiedFlag) {
  int changes = 0;
  textControl_.onChange([&] { ++changes; });
  textControl_.setText("start");
  EXPECT_EQ(changes, 1);
  EXPECT_FALSE(textControl_.canUndo());
  EXPECT_FALSE(textControl_.modified());
  FontSpec font = textControl_.font();
  font.height = -20;
  textControl_.setFont(font);  // a new font is no change of the text
  EXPECT_EQ(changes, 1);
  textControl_.setSelection(5, 5);
  QTest::keyClicks(&edit_, " and more");
  EXPECT_TRUE(textControl_.modified());
  EXPECT_EQ(textControl_.text(), "start and more");
  textControl_.undo();  // the whole run of typing
  EXPECT_EQ(textControl_.text(), "start");
  textControl_.undo();  // and back
  EXPECT_EQ(textControl_.text(), "start and more");
  textControl_.setSelection(0, 5);
  textControl_.clear();
  textControl_.replaceLine(0, "end");
  EXPECT_EQ(textControl_.text(), "end");
  textControl_.undo();  // only the last change
  EXPECT_EQ(textControl_.text(), " and more");
}

// Undoing puts back exactly what was removed, a no-break space as one.
TEST_F(QtTextControlTest, UndoPutsBackExactlyWhatWasRemoved) {
  textControl_.setText(
      "a\xC2\xA0"
      "b\xE2\x80\x83"
      "c");  // a no-break space, an em space
  textControl_.setSelection(1, 4);
  textControl_.clear();
  EXPECT_EQ(textControl_.text(), "ac");
  textControl_.undo();
  EXPECT_EQ(textControl_.text(),
            "a\xC2\xA0"
            "b\xE2\x80\x83"
            "c");
}

TEST(QtFontMappingTest, HeightsAndStylesMapToQtFonts) {
  struct Case {
    std::int32_t height;
    std::uint8_t style;
    int pixelSize;
  };
  // Liberation Serif: 2048 units per em, usWinAscent 1825 + usWinDescent 443 = 2268 per cell.
  const Case cases[] = {
      {-15, 0, 15},           // character height: the em
      {20, StyleBold, 18},    // cell height: 20 * 2048 / 2268 = 18.06
      {17, StyleItalic, 15},  // 17 * 2048 / 2268 = 15.35
      {-1, StyleUnderline, 1},
      {0, StyleStrikeOut, 15},     // the default size
      {-2147483647 - 1, 0, 4096},  // a damaged store does not overflow
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.height);
    const QFont font = toQFont({"Times New Roman", c.height, 0, 1, c.style});
    EXPECT_EQ(font.pixelSize(), c.pixelSize);
    EXPECT_EQ(font.bold(), (c.style & StyleBold) != 0);
    EXPECT_EQ(font.italic(), (c.style & StyleItalic) != 0);
    EXPECT_EQ(font.underline(), (c.style & StyleUnderline) != 0);
    EXPECT_EQ(font.strikeOut(), (c.style & StyleStrikeOut) != 0);
  }
}

}  // namespace
}  // namespace driftleaf
