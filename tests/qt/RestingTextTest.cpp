// The text control at rest: while the note is not being edited its text is kept outside Qt's
// document, and it reads, draws and scrolls as the document does; going to rest and back keeps the
// text, the selection, the scroll position and the undo step.

#include <QAccessible>
#include <QCoreApplication>
#include <QDropEvent>
#include <QImage>
#include <QMimeData>
#include <QScrollBar>
#include <QTest>
#include <QTextDocument>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/qt/text/NoteTextEdit.h"
#include "platform/qt/text/QtTextControl.h"

namespace driftleaf {
namespace {

using namespace std::string_literals;

// Two controls side by side, neither with the focus: `rest_` keeps its text at rest, `awake_`
// is made to hold its text in Qt's document (an edit command wakes it, and it stays awake until
// the event loop runs again).
class RestingTextTest : public ::testing::Test {
 protected:
  RestingTextTest() {
    for (NoteTextEdit* edit : {&restEdit_, &awakeEdit_}) {
      edit->setAttribute(Qt::WA_ShowWithoutActivating);
      edit->setFocusPolicy(Qt::NoFocus);
      edit->resize(120, 40);
      edit->show();
    }
    for (QtTextControl* control : {&rest_, &awake_})
      control->setFont({"Times New Roman", -15, 0x000000, 1, 0});
  }

  void setBoth(const std::string& text) {
    rest_.setText(text);
    awake_.copy();  // nothing selected: wakes it and changes nothing
    awake_.setText(text);
    ASSERT_FALSE(rest_.awake());
    ASSERT_TRUE(awake_.awake());
  }

  static QImage picture(NoteTextEdit& edit) {
    QImage image(edit.viewport()->size(), QImage::Format_RGB32);
    image.fill(Qt::white);
    edit.viewport()->render(&image);
    return image;
  }

  static std::pair<int, int> scrolled(NoteTextEdit& edit) {
    return {edit.horizontalScrollBar()->value(), edit.verticalScrollBar()->value()};
  }

  NoteTextEdit restEdit_, awakeEdit_;
  QtTextControl rest_{restEdit_}, awake_{awakeEdit_};
};

// Every line break the document knows, a byte order mark, bytes that are not UTF-8, characters
// beyond the Basic Multilingual Plane: the lines, the positions and the text read back the same.
TEST_F(RestingTextTest, ReadsAsTheDocumentReads) {
  const std::string texts[] = {
      "",
      "one line",
      "a\r\nb\r\n",
      "\r\n\r\n",
      "lone\nfeed\rreturn\r\r\nmixed",
      "line\xE2\x80\xA8separator\xE2\x80\xA9paragraph",
      "frame\xEF\xB7\x90marks\xEF\xB7\x91inside",
      "\xEF\xBB\xBF"
      "byte order mark",
      "bad \xFF\xC0\xAF bytes \xED\xA0\x80 and \xF0\x9F\x98",
      "G\xC3\xBC\xF0\x9F\x98\x80x\r\n\t\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D",
      "ASCII\r\nlines, then\r\nnot: caf\xC3\xA9 \xF0\x9F\x98\x80\r\nand more\r\n",
      "nul\0inside"s,
  };
  for (const std::string& text : texts) {
    SCOPED_TRACE(text);
    setBoth(text);
    EXPECT_EQ(rest_.text(), awake_.text());
    ASSERT_EQ(rest_.lineCount(), awake_.lineCount());
    for (std::int32_t i = -1; i <= rest_.lineCount(); ++i) {
      EXPECT_EQ(rest_.line(i), awake_.line(i)) << i;
      EXPECT_EQ(rest_.lineIndex(i), awake_.lineIndex(i)) << i;
    }
    const auto length = static_cast<std::int32_t>(awake_.text().size());
    for (std::int32_t p = -2; p <= length + 2; ++p) {
      EXPECT_EQ(rest_.lineFromChar(p), awake_.lineFromChar(p)) << p;
      rest_.setSelection(p + 3, p);
      awake_.setSelection(p + 3, p);
      EXPECT_EQ(rest_.selectionStart(), awake_.selectionStart()) << p;
      EXPECT_EQ(rest_.selectionEnd(), awake_.selectionEnd()) << p;
    }
  }
}

// Tabs, long lines, empty lines, other scripts, right-to-left text, a selection across lines and
// a caret far down or far right: the view scrolls as far and shows the same pixels.
TEST_F(RestingTextTest, DrawsAndScrollsAsTheDocumentDoes) {
  const std::string text =
      "Tabs:\tone\ttwo\r\n\r\nA line far longer than the view is wide, and longer still\r\n"
      "\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D \xD7\xA2\xD7\x95\xD7\x9C\xD7\x9D and English 123\r\n"
      "\xD9\x85\xD8\xB1\xD8\xAD\xD8\xA8\xD8\xA7 \xE6\x97\xA5\xE6\x9C\xAC \xD0\x9F\xD1\x80\xD0\xB8"
      "\r\nsix\r\nseven\r\neight";
  const struct {
    std::int32_t start, end;
  } selections[] = {{0, 0}, {3, 30}, {0, -1}, {60, 61}, {25, 25}, {-1, 100}, {118, 2}};
  setBoth(text);
  for (const auto& s : selections) {
    SCOPED_TRACE(std::to_string(s.start) + ", " + std::to_string(s.end));
    rest_.setSelection(s.start, s.end);
    awake_.setSelection(s.start, s.end);
    EXPECT_EQ(scrolled(restEdit_), scrolled(awakeEdit_));
    EXPECT_EQ(picture(restEdit_), picture(awakeEdit_));
  }
  for (QtTextControl* control : {&rest_, &awake_})  // the lines drawn are laid out anew
    control->setFont({"Liberation Sans", -20, 0x0000FF, 1, 0});
  EXPECT_EQ(picture(restEdit_), picture(awakeEdit_));
  rest_.setSelection(0, 0);
  rest_.scrollCaret();
  EXPECT_EQ(scrolled(restEdit_), (std::pair<int, int>{0, 0}));
}

// Text dragged over the note at rest: the document takes the text for the whole drag, the dropped
// text goes in where it is dropped, and the text rests again after the drop.
TEST_F(RestingTextTest, ADropGoesInWhereItIsDroppedAndTheTextRestsAfterIt) {
  rest_.setText("first line\r\nsecond");
  QMimeData dragged;
  dragged.setText("NEW ");
  QWidget& viewport = *restEdit_.viewport();
  QDragEnterEvent enter(QPoint(1, 2), Qt::CopyAction, &dragged, Qt::LeftButton, {});
  QCoreApplication::sendEvent(&viewport, &enter);
  QCoreApplication::processEvents();
  EXPECT_TRUE(rest_.awake());
  QDropEvent drop(QPointF(1, 2), Qt::CopyAction, &dragged, Qt::LeftButton, {});
  QCoreApplication::sendEvent(&viewport, &drop);
  EXPECT_EQ(rest_.text(), "NEW first line\r\nsecond");
  EXPECT_TRUE(rest_.modified());
  EXPECT_TRUE(QTest::qWaitFor([&] { return !rest_.awake(); }));
  EXPECT_EQ(rest_.text(), "NEW first line\r\nsecond");
}

// The note being edited holds its text in the document; once the text control has lost the focus
// the text goes back to rest, and the document is empty. Nothing the user sees or may undo changes.
TEST(RestingTextRoundTrip, RestAndEditingAgainKeepTheSelectionTheScrollAndTheUndoStep) {
  NoteTextEdit edit;
  QtTextControl control(edit);
  std::string text;
  for (int i = 0; i < 10000; ++i)
    text += "Line " + std::to_string(i) + " of a long note\r\n";
  control.setText(text);
  EXPECT_FALSE(control.awake());
  EXPECT_EQ(edit.document()->characterCount(), 1);

  edit.resize(100, 60);
  edit.show();
  edit.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&edit));
  edit.setFocus();
  ASSERT_TRUE(control.awake());
  const std::int32_t at = control.lineIndex(5000) + 4;
  control.setSelection(at, at);
  QTest::keyClicks(&edit, "typed");
  control.setSelection(at + 9, at - 2);
  const auto where =
      std::pair{edit.horizontalScrollBar()->value(), edit.verticalScrollBar()->value()};
  ASSERT_GT(where.second, 0);
  const std::string edited = control.text();

  edit.clearFocus();
  EXPECT_TRUE(QTest::qWaitFor([&] { return !control.awake(); }));
  EXPECT_EQ(edit.document()->characterCount(), 1);
  EXPECT_EQ(control.text(), edited);
  EXPECT_EQ(control.lineCount(), 10001);
  EXPECT_EQ(control.selectionStart(), at - 2);
  EXPECT_EQ(control.selectionEnd(), at + 9);
  EXPECT_EQ(std::pair(edit.horizontalScrollBar()->value(), edit.verticalScrollBar()->value()),
            where);
  EXPECT_TRUE(control.canUndo());
  EXPECT_TRUE(control.modified());

  edit.setFocus();
  ASSERT_TRUE(control.awake());
  EXPECT_EQ(edit.textCursor().anchor(), at + 9 - 5000);  // a line break is one there
  EXPECT_EQ(std::pair(edit.horizontalScrollBar()->value(), edit.verticalScrollBar()->value()),
            where);
  control.undo();
  EXPECT_EQ(control.text(), text);

  // A change while at rest is the document's too, and the text goes back to rest after it.
  edit.clearFocus();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !control.awake(); }));
  control.undo();  // undoing again takes the undo back
  EXPECT_EQ(control.text(), edited);
  EXPECT_TRUE(QTest::qWaitFor([&] { return !control.awake(); }));
  EXPECT_EQ(control.text(), edited);
}

// A screen reader reads a note's text through the document: while one is active every note keeps
// its text there, also when its text is set again or it loses the focus; once none is, the notes
// rest again.
TEST(RestingTextAccessibleTest, AnActiveAssistiveToolFindsTheTextInTheDocument) {
  NoteTextEdit edit;
  QtTextControl control(edit);
  control.setText("first\r\nsecond");
  ASSERT_FALSE(control.awake());
  QAccessible::setActive(true);
  EXPECT_TRUE(control.awake());
  EXPECT_EQ(edit.document()->toPlainText(), QStringLiteral("first\nsecond"));
  control.setText("set while it was active");
  QFocusEvent focusOut(QEvent::FocusOut);
  QCoreApplication::sendEvent(&edit, &focusOut);
  QCoreApplication::processEvents();
  EXPECT_TRUE(control.awake());
  EXPECT_EQ(edit.document()->toPlainText(), QStringLiteral("set while it was active"));
  QAccessible::setActive(false);
  QCoreApplication::processEvents();
  EXPECT_FALSE(control.awake());
  EXPECT_EQ(control.text(), "set while it was active");
}

}  // namespace
}  // namespace driftleaf
