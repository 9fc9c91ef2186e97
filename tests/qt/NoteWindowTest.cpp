// The note window on Qt: geometry, the text control's inset, colours, the close request and
// activation, with the note standing in its own X window on the tests' X server (no window
// manager: where a test needs one's word, it sends the message a window manager sends).

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QCursor>
#include <QMessageBox>
#include <QPalette>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QTextEdit>

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "TestXServer.h"
#include "platform/qt/window/DesktopPlacement.h"
#include "platform/qt/window/FocusKeeper.h"
#include "platform/qt/window/NoteWidget.h"
#include "platform/qt/window/QtDesktop.h"
#include "platform/qt/window/QtNoteWindow.h"
#include "platform/qt/window/StartMaps.h"
#include "platform/qt/x11/X11Display.h"

namespace driftleaf {
namespace {

class RecordingEvents final : public NoteWindowEvents {
 public:
  bool mayClose() override {
    ++closeRequests;
    return allowClose;
  }
  void activated() override { activations.push_back(true); }
  void deactivated() override { activations.push_back(false); }
  void marginMouseDown(MouseButton, std::int32_t, std::int32_t) override {}
  void marginMouseMove(std::int32_t x, std::int32_t y) override { marginMoves.push_back({x, y}); }
  void marginMouseUp(MouseButton, std::int32_t, std::int32_t) override {}
  void textMouseDown(MouseButton, std::int32_t, std::int32_t) override {}
  void textMouseMove(std::int32_t x, std::int32_t y) override { textMoves.push_back({x, y}); }
  void textMouseUp(MouseButton, std::int32_t, std::int32_t) override {}
  void textDoubleClick() override { ++doubleClicks; }
  void textKeyDown(std::uint16_t& key, ShiftState) override {
    keysDown.push_back(key);
    if (key == clearKey)
      key = 0;
  }
  void textKeyPress(char& key) override {
    if (key == '\t')
      key = 0;
  }
  void textKeyUp(std::uint16_t&, ShiftState) override {}
  void textChanged() override { ++changes; }
  void sinkKeyDown(std::uint16_t& key, ShiftState) override { sinkKeys.push_back(key); }
  void textContextMenu(bool& handled) override {
    handled = true;
    menuRequests.push_back("textControl");
  }
  void sinkContextMenu(bool& handled) override {
    handled = true;
    menuRequests.push_back("focusSink");
  }
  void paint(Canvas& canvas) override {
    if (frame)
      canvas.dottedRectangle(1, 1, 39, 19, 0x0000FF, 0xFFFFFF);
  }

  std::vector<Point> textMoves;
  std::vector<Point> marginMoves;
  std::vector<std::uint16_t> keysDown;
  std::uint16_t clearKey = 0;
  int doubleClicks = 0;
  int changes = 0;
  bool frame = false;
  bool allowClose = false;
  int closeRequests = 0;
  std::vector<bool> activations;
  std::vector<std::uint16_t> sinkKeys;
  std::vector<std::string> menuRequests;
};

// The note's widget has its window of Qt's (the note is awake), and `ready` holds of it.
template <typename Ready>
bool AwakeAnd(QtNoteWindow& note, Ready ready) {
  return QTest::qWaitFor([&] { return note.widget().windowHandle() != nullptr; }) &&
         ready(&note.widget());
}

bool AwakeAndExposed(QtNoteWindow& note) {
  return AwakeAnd(note, [](QWidget* widget) { return QTest::qWaitForWindowExposed(widget); });
}

bool AwakeAndActive(QtNoteWindow& note) {
  return AwakeAnd(note, [](QWidget* widget) { return QTest::qWaitForWindowActive(widget); });
}

// Where the pointer rests when it is on no test's note.
constexpr QPoint AwayFromNotes(1000, 20);

class QtNoteWindowTest : public ::testing::Test {
 protected:
  // Shows the note and wakes it as the user's pointer does, coming onto it; the pointer then
  // goes away from it again, and what the behaviour heard of it meanwhile is forgotten.
  bool showAwake() {
    window_.show();
    Settle();
    QCursor::setPos(OnServer(window_.id()).center());
    const bool exposed = AwakeAndExposed(window_);
    QCursor::setPos(AwayFromNotes);
    QTest::qWait(30);
    events_.textMoves.clear();
    events_.marginMoves.clear();
    return exposed;
  }

  RecordingEvents events_;
  X11Display x11_;
  DesktopPlacement placement_{false};
  FocusKeeper focus_{x11_.focus, x11_.rawInput};
  StartMaps starts_{false, x11_.connection};
  QtNoteWindow window_{events_, x11_, placement_, focus_, starts_};
};

TEST_F(QtNoteWindowTest, StartsHiddenAtTheMinimumSize) {
  EXPECT_FALSE(window_.visible());
  EXPECT_FALSE(window_.widget().isVisible());
  EXPECT_EQ(window_.widget().geometry(), QRect(0, 0, 30, 15));
  EXPECT_EQ(window_.textControl().text(), "");
}

struct Placement {
  int left, top, width, height;
  QRect expected;
};

TEST_F(QtNoteWindowTest, TakesExactGeometryRaisedToTheMinimum) {
  const Placement cases[] = {
      {100, 200, 150, 60, QRect(100, 200, 150, 60)},
      {-50, -20, 100, 40, QRect(-50, -20, 100, 40)},        // partly off the screen
      {5000, 3000, 200, 100, QRect(5000, 3000, 200, 100)},  // wholly off the screen
      {10, 10, 29, 14, QRect(10, 10, 30, 15)},
      {10, 10, 0, 0, QRect(10, 10, 30, 15)},
      {10, 10, -5, 16, QRect(10, 10, 30, 16)},
  };
  for (const bool shown : {false, true}) {
    for (const Placement& c : cases) {
      SCOPED_TRACE(testing::Message() << "shown " << shown << ", " << c.left << "," << c.top << " "
                                      << c.width << "x" << c.height);
      if (shown) {
        window_.show();
      }
      window_.setLeft(c.left);
      window_.setTop(c.top);
      window_.setWidth(c.width);
      window_.setHeight(c.height);
      QApplication::processEvents();
      EXPECT_EQ(QRect(window_.left(), window_.top(), window_.width(), window_.height()),
                c.expected);
      // A hidden note's window is made, at its place, as the note is first shown.
      EXPECT_EQ(window_.widget().size(), c.expected.size());
      if (shown) {
        EXPECT_EQ(OnServer(window_.id()), c.expected);
      }
    }
  }
}

// A size larger than the desktop is the note's all the same: the behaviour reads it and the
// store keeps it, while the window shows no more than the desktop's size of it.
TEST_F(QtNoteWindowTest, ASizeLargerThanTheDesktopIsKeptWhileTheWindowIsHeldToIt) {
  const QSize desktop = QGuiApplication::primaryScreen()->virtualSize();
  const QSize asked[] = {
      {150, desktop.height() + 400}, {desktop.width() + 720, 60}, {100000, 170000}};
  for (const bool shown : {false, true}) {
    if (shown)
      window_.show();
    for (const QSize size : asked) {
      SCOPED_TRACE(testing::Message()
                   << "shown " << shown << ", " << size.width() << "x" << size.height());
      window_.setWidth(size.width());
      window_.setHeight(size.height());
      QApplication::processEvents();
      EXPECT_EQ(QSize(window_.width(), window_.height()), size);
      EXPECT_EQ(window_.widget().size(), size.boundedTo(desktop));
      if (shown) {
        EXPECT_EQ(OnServer(window_.id()).size(), size.boundedTo(desktop));
      }
    }
  }
}

TEST_F(QtNoteWindowTest, TextControlKeepsThreePixelsInsideEveryEdge) {
  const QSize sizes[] = {{200, 100}, {40, 20}, {30, 15}, {500, 300}};
  for (const bool shown : {false, true}) {
    if (shown) {
      window_.show();
    }
    for (const QSize size : sizes) {
      window_.setWidth(size.width());
      window_.setHeight(size.height());
      QApplication::processEvents();
      EXPECT_EQ(window_.widget().textControl().geometry(),
                QRect(3, 3, size.width() - 6, size.height() - 6))
          << size.width() << "x" << size.height() << " shown " << shown;
    }
  }
}

TEST_F(QtNoteWindowTest, ColoursFillTheWindowAndTheText) {
  window_.setColour(0x00F0CAA6);  // 0x00BBGGRR
  FontSpec font;
  font.colour = 0x000000FF;
  window_.textControl().setFont(font);
  const QColor sky(0xA6, 0xCA, 0xF0);
  QTextEdit& textControl = window_.widget().textControl();
  EXPECT_EQ(window_.colour(), 0x00F0CAA6u);
  EXPECT_EQ(window_.widget().palette().color(QPalette::Window), sky);
  EXPECT_EQ(textControl.palette().color(QPalette::Base), sky);
  EXPECT_EQ(textControl.palette().color(QPalette::Text), QColor(0xFF, 0, 0));

  window_.setColour(0x80000005);  // the system's window colour, kept as given
  EXPECT_EQ(window_.colour(), 0x80000005u);
  EXPECT_EQ(textControl.palette().color(QPalette::Base),
            QApplication::palette().color(QPalette::Base));
}

TEST_F(QtNoteWindowTest, CloseRequestIsTheBehavioursChoice) {
  window_.show();
  Settle();
  AskToClose(window_.id());
  ASSERT_TRUE(QTest::qWaitFor([&] { return events_.closeRequests == 1; }));
  EXPECT_TRUE(window_.visible());

  events_.allowClose = true;
  AskToClose(window_.id());
  ASSERT_TRUE(QTest::qWaitFor([&] { return events_.closeRequests == 2; }));
  EXPECT_FALSE(window_.visible());
  EXPECT_EQ(events_.closeRequests, 2);
}

TEST_F(QtNoteWindowTest, ReportsActivationAndMovesTheFocus) {
  EXPECT_EQ(window_.widget().focusSink().geometry().x(), -400);
  window_.show();
  window_.focusText();
  GiveFocus(window_.id());
  ASSERT_TRUE(AwakeAndActive(window_));
  EXPECT_EQ(QApplication::focusWidget(), &window_.widget().textControl());
  window_.focusSink();
  EXPECT_EQ(QApplication::focusWidget(), &window_.widget().focusSink());
  QTest::mouseClick(window_.widget().textControl().viewport(), Qt::LeftButton);
  EXPECT_EQ(QApplication::focusWidget(), &window_.widget().focusSink());  // no caret from a click

  RecordingEvents otherEvents;
  QtNoteWindow other(otherEvents, x11_, placement_, focus_, starts_);
  other.show();
  other.focusText();
  GiveFocus(other.id());
  ASSERT_TRUE(AwakeAndActive(other));
  EXPECT_EQ(events_.activations, (std::vector<bool>{true, false}));
  EXPECT_EQ(otherEvents.activations, (std::vector<bool>{true}));
}

// The pointer over a note's text is the arrow from the start, also over a note at rest whose
// text wakes under the pointer, until the behaviour asks for the I-beam of edit mode.
TEST_F(QtNoteWindowTest, ThePointerOverTheTextIsTheArrowUntilTheBehaviourAsksOtherwise) {
  QWidget* viewport = window_.widget().textControl().viewport();
  EXPECT_EQ(viewport->cursor().shape(), Qt::ArrowCursor);
  window_.textControl().setText("two\r\nlines");
  window_.setWidth(80);
  window_.setHeight(40);
  ASSERT_TRUE(showAwake());
  QTest::mouseMove(viewport, QPoint(10, 5));
  QTest::mouseClick(viewport, Qt::LeftButton, {}, QPoint(10, 5));
  EXPECT_EQ(viewport->cursor().shape(), Qt::ArrowCursor);
  window_.textControl().setCursor(CursorShape::IBeam);
  window_.focusText();
  EXPECT_EQ(viewport->cursor().shape(), Qt::IBeamCursor);
  window_.textControl().setCursor(CursorShape::Arrow);
  window_.focusSink();
  EXPECT_EQ(viewport->cursor().shape(), Qt::ArrowCursor);
}

// The text control's capture follows the pointer after it has left the note, in the text control's
// coordinates, and stops when released.
TEST_F(QtNoteWindowTest, TheTextCaptureFollowsThePointerOutsideTheNote) {
  window_.setLeft(100);
  window_.setTop(100);
  window_.setWidth(80);
  window_.setHeight(30);
  ASSERT_TRUE(showAwake());
  window_.setCapture(Capture::Text);
  QCursor::setPos(400, 300);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !events_.textMoves.empty(); }));
  EXPECT_EQ(events_.textMoves.back(), (Point{400 - 103, 300 - 103}));
  window_.releaseCapture();
  events_.textMoves.clear();
  QCursor::setPos(410, 310);
  QTest::qWait(60);
  EXPECT_TRUE(events_.textMoves.empty());
}

// The pointer may leave the text between the move that opens the note and the start of the
// following: the first poll reports where the pointer is, even where it already was.
TEST_F(QtNoteWindowTest, FollowingThePointerFirstReportsWhereItIsNow) {
  window_.setLeft(100);
  window_.setTop(100);
  window_.setWidth(80);
  window_.setHeight(30);
  ASSERT_TRUE(showAwake());
  QCursor::setPos(400, 300);
  QTest::qWait(30);
  events_.textMoves.clear();
  window_.setCapture(Capture::Text);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !events_.textMoves.empty(); }));
  EXPECT_EQ(events_.textMoves.back(), (Point{400 - 103, 300 - 103}));
  window_.releaseCapture();
}

// Qt reports no move to the place where it last saw the pointer, which on X11 is where the
// pointer left the program's windows: the pointer's coming onto the note is itself a move, of the
// text or of the margin, wherever the pointer is.
TEST_F(QtNoteWindowTest, ThePointerComingOntoTheNoteIsAMoveOfThePartUnderIt) {
  window_.setLeft(100);
  window_.setTop(100);
  window_.setWidth(80);
  window_.setHeight(30);
  ASSERT_TRUE(showAwake());
  const struct {
    QPoint pointer;
    std::vector<Point> text, margin;
  } arrivals[] = {
      {{120, 110}, {{17, 7}}, {}},
      {{101, 110}, {}, {{1, 10}}},
      {{400, 300}, {}, {}},  // gone again before the arrival was handled
  };
  for (const auto& arrival : arrivals) {
    QCursor::setPos(arrival.pointer);
    QTest::qWait(30);
    events_.textMoves.clear();
    events_.marginMoves.clear();
    QEnterEvent enter(QPointF(), QPointF(), QPointF(arrival.pointer));
    QCoreApplication::sendEvent(&window_.widget(), &enter);
    EXPECT_EQ(events_.textMoves, arrival.text);
    EXPECT_EQ(events_.marginMoves, arrival.margin);
  }
}

// The behaviour's frame, drawn dotted one pixel inside the edge: every other pixel of the
// outline in the pen's colour.
TEST_F(QtNoteWindowTest, PaintsTheFrameTheBehaviourAsksFor) {
  window_.setWidth(40);
  window_.setHeight(20);
  events_.frame = true;
  ASSERT_TRUE(showAwake());
  const QImage image = window_.widget().grab().toImage();
  const QColor red(0xFF, 0, 0), white(0xFF, 0xFF, 0xFF);
  EXPECT_EQ(image.pixelColor(1, 1), red);
  EXPECT_EQ(image.pixelColor(2, 1), white);
  EXPECT_EQ(image.pixelColor(3, 1), red);
  EXPECT_EQ(image.pixelColor(38, 1), white);  // the 38th pixel of the top edge
  EXPECT_EQ(image.pixelColor(0, 0), window_.widget().palette().color(QPalette::Window));
}

// A stored note gets its text before its size, in a window still at the 30 × 15 minimum whose
// text area is shorter than one line. Once sized, the note shows its text from the first line's
// top, as a note given its size first does: not scrolled by the part of a line the small
// window could not show. The same whether the text rests or is in Qt's document (an edit
// command has woken it).
TEST_F(QtNoteWindowTest, ANoteGivenItsTextBeforeItsSizeShowsItFromTheFirstLine) {
  const FontSpec font{"Liberation Serif", -15, 0x000080, 1, 0};
  const std::string text = "first line\r\nsecond line\r\nthird";
  const auto picture = [](QtNoteWindow& note) {
    QImage image(note.widget().size(), QImage::Format_RGB32);
    note.widget().render(&image);
    return image;
  };
  for (const bool awake : {false, true}) {
    for (const QSize size : {QSize(150, 23), QSize(150, 40)}) {
      SCOPED_TRACE(testing::Message()
                   << (awake ? "awake " : "resting ") << size.width() << "x" << size.height());
      RecordingEvents textFirstEvents, sizeFirstEvents;
      QtNoteWindow textFirst{textFirstEvents, x11_, placement_, focus_, starts_};
      QtNoteWindow sizeFirst{sizeFirstEvents, x11_, placement_, focus_, starts_};
      for (QtNoteWindow* note : {&textFirst, &sizeFirst}) {
        note->textControl().setFont(font);
        if (awake)
          note->textControl().copy();  // nothing selected: wakes the text and changes nothing
      }
      textFirst.textControl().setText(text);
      for (QtNoteWindow* note : {&textFirst, &sizeFirst}) {
        note->setWidth(size.width());
        note->setHeight(size.height());
      }
      sizeFirst.textControl().setText(text);
      EXPECT_EQ(textFirst.widget().textControl().verticalScrollBar()->value(), 0);
      EXPECT_EQ(picture(textFirst), picture(sizeFirst));
    }
  }
}

// Keys reach the behaviour first as key codes; a cleared key, and a cleared character, never
// reach the text; the undo key is the control's one step.
TEST_F(QtNoteWindowTest, KeysGoToTheBehaviourBeforeTheText) {
  window_.show();
  window_.focusText();
  GiveFocus(window_.id());
  ASSERT_TRUE(AwakeAndActive(window_));
  QTextEdit& edit = window_.widget().textControl();
  QTest::keyClicks(&edit, "ab");
  EXPECT_EQ(events_.keysDown, (std::vector<std::uint16_t>{'A', 'B'}));
  EXPECT_EQ(window_.textControl().text(), "ab");
  EXPECT_EQ(events_.changes, 2);
  QTest::keyClick(&edit, Qt::Key_Tab);  // the character is cleared
  events_.clearKey = VK_INSERT;
  QApplication::clipboard()->setText("pasted");
  QTest::keyClick(&edit, Qt::Key_Insert, Qt::ShiftModifier);  // the key is cleared
  EXPECT_EQ(window_.textControl().text(), "ab");
  QTest::keyClick(&edit, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(window_.textControl().text(), "");
  QTest::keyClick(&edit, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(window_.textControl().text(), "ab");
  QTest::mouseDClick(edit.viewport(), Qt::LeftButton);
  EXPECT_EQ(events_.doubleClicks, 1);
}

// Outside edit mode the focus sink's keys reach the behaviour and no text; a context-menu
// request counts only when it comes from the keyboard (the Menu key, Shift+F10): Qt follows a
// right-button press with a request of its own, which opens nothing more.
TEST_F(QtNoteWindowTest, TheSinksKeysAndKeyboardMenuRequestsReachTheBehaviour) {
  window_.show();
  window_.focusSink();
  GiveFocus(window_.id());
  ASSERT_TRUE(AwakeAndActive(window_));
  QWidget& sink = window_.widget().focusSink();
  ASSERT_EQ(QApplication::focusWidget(), &sink);
  QTest::keyClick(&sink, Qt::Key_Delete);
  QTest::keyClick(&sink, Qt::Key_Insert, Qt::ShiftModifier);
  QTest::keyClick(&sink, Qt::Key_X);
  EXPECT_EQ(events_.sinkKeys, (std::vector<std::uint16_t>{VK_DELETE, VK_SHIFT, VK_INSERT, 'X'}));
  EXPECT_EQ(window_.textControl().text(), "");

  QWidget* viewport = window_.widget().textControl().viewport();
  QTest::mousePress(viewport, Qt::RightButton, {}, QPoint(5, 5));
  QContextMenuEvent byMouse(QContextMenuEvent::Mouse, QPoint(5, 5),
                            viewport->mapToGlobal(QPoint(5, 5)));
  QApplication::sendEvent(viewport, &byMouse);
  QTest::mouseRelease(viewport, Qt::RightButton, {}, QPoint(5, 5));
  EXPECT_TRUE(events_.menuRequests.empty());

  QContextMenuEvent byKey(QContextMenuEvent::Keyboard, QPoint(0, 0), QPoint(0, 0));
  QApplication::sendEvent(&sink, &byKey);
  QTest::keyClick(&sink, Qt::Key_F10, Qt::ShiftModifier);
  window_.focusText();
  QContextMenuEvent onText(QContextMenuEvent::Keyboard, QPoint(0, 0), QPoint(0, 0));
  QApplication::sendEvent(&window_.widget().textControl(), &onText);
  QTest::keyClick(&window_.widget().textControl(), Qt::Key_F10, Qt::ShiftModifier);
  EXPECT_EQ(events_.menuRequests,
            (std::vector<std::string>{"focusSink", "focusSink", "textControl", "textControl"}));
  EXPECT_EQ(window_.textControl().text(), "");
  EXPECT_EQ(QApplication::activePopupWidget(), nullptr);  // the text's own menu never shows
}

// HWND_NOTOPMOST takes a note out of the above band into the normal one; a note at the bottom
// stays there.
TEST_F(QtNoteWindowTest, TheThirdStackingValueLeavesOnlyTheAboveBand) {
  QtDesktop desktop{x11_.connection, x11_.stacking};
  ASSERT_TRUE(showAwake());
  desktop.restack({{&window_, HWND_TOPMOST}});
  EXPECT_EQ(window_.band(), StackBand::Above);
  desktop.restack({{&window_, HWND_NOTOPMOST}});
  EXPECT_EQ(window_.band(), StackBand::Normal);
  EXPECT_FALSE(window_.widget().windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint));
  desktop.restack({{&window_, HWND_BOTTOM}});
  desktop.restack({{&window_, HWND_NOTOPMOST}});
  EXPECT_EQ(window_.band(), StackBand::Below);
}

// Where the desktop puts the window (a window manager fitting it to the screen) is not the
// note's place: the note keeps the place and size the program gave it, the mouse is reported
// relative to that place, and the next size the program sets brings the window back to it.
TEST_F(QtNoteWindowTest, KeepsItsOwnPlaceWhenTheDesktopMovesTheWindow) {
  window_.setLeft(300);
  window_.setTop(200);
  window_.setWidth(120);
  window_.setHeight(40);
  ASSERT_TRUE(showAwake());
  for (int round = 1; round <= 2; ++round) {
    SCOPED_TRACE(round);
    window_.setHeight(74);  // unfolds past the edge of the work area
    Settle();
    ReportPlace(window_.id(), QRect(250, 0, 120, 74));  // and the window manager moves it
    Settle();
    EXPECT_EQ(QRect(window_.left(), window_.top(), window_.width(), window_.height()),
              QRect(300, 200, 120, 74));
    window_.setHeight(23);  // folds back
    Settle();
    EXPECT_EQ(OnServer(window_.id()), QRect(300, 200, 120, 23));
  }
  EXPECT_FALSE(placement_.placesWindowsItself());
}

// A desktop that puts a window shown at a place on the screen elsewhere before the program did
// anything to it places windows itself (as a Wayland compositor does with X11 windows): there
// the program's moves change no place, and the places stay as they were.
TEST_F(QtNoteWindowTest, WhereTheDesktopPlacesWindowsItselfThePlacesStay) {
  window_.setLeft(300);
  window_.setTop(200);
  window_.setWidth(120);
  window_.setHeight(40);
  window_.show();
  Settle();
  ReportPlace(window_.id(), QRect(64, 64, 120, 40));  // where the compositor puts every window
  EXPECT_TRUE(QTest::qWaitFor([&] { return placement_.placesWindowsItself(); }, 5000));
  Settle();
  const QPoint standing = OnServer(window_.id()).topLeft();
  window_.setLeft(305);  // a drag step: the window does not move
  window_.setTop(210);
  window_.setHeight(23);
  Settle();
  EXPECT_EQ(QRect(window_.left(), window_.top(), window_.width(), window_.height()),
            QRect(300, 200, 120, 23));
  EXPECT_EQ(OnServer(window_.id()).topLeft(), standing);
}

int shownNotices() {
  const auto widgets = QApplication::topLevelWidgets();
  return static_cast<int>(std::ranges::count_if(widgets, [](const QWidget* w) {
    return qobject_cast<const QMessageBox*>(w) != nullptr && w->isVisible();
  }));
}

// A desktop known from the start to place windows itself (X11Connection::desktopPlacesWindows): the
// notice shows with the first note shown, and only once; a move changes no place.
TEST(KnownPlacingDesktop, TheNoticeShowsOnceWithTheFirstNoteAndMovesChangeNoPlace) {
  RecordingEvents events;
  X11Display x11;
  DesktopPlacement placement(true);
  FocusKeeper focus(x11.focus, x11.rawInput);
  StartMaps starts(false, x11.connection);
  QtNoteWindow first(events, x11, placement, focus, starts);
  QtNoteWindow second(events, x11, placement, focus, starts);
  first.setLeft(300);
  first.setTop(200);
  EXPECT_EQ(shownNotices(), 0);
  first.show();
  second.show();
  QApplication::processEvents();
  EXPECT_EQ(shownNotices(), 1);
  first.setLeft(350);  // a drag step
  EXPECT_EQ(first.left(), 300);
  first.hide();
  first.show();
  QApplication::processEvents();
  EXPECT_EQ(shownNotices(), 1);
}

// A note whose place lies off every screen when it is shown stands at the nearest place on a
// screen; its place stays until the program moves it, and a move along one axis goes from where
// it is shown, the other axis keeping its place.
TEST_F(QtNoteWindowTest, ANoteOffEveryScreenIsShownOnOneAndKeepsItsPlaceUntilMoved) {
  window_.setLeft(5000);
  window_.setTop(3000);
  window_.setWidth(100);
  window_.setHeight(40);
  window_.show();
  Settle();
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  const QRect shown = OnServer(window_.id());
  EXPECT_TRUE(screen.contains(shown)) << shown.x() << "," << shown.y();
  EXPECT_EQ(shown.bottomRight(), screen.bottomRight());
  EXPECT_EQ(QPoint(window_.left(), window_.top()), QPoint(5000, 3000));

  window_.setLeft(window_.left() - 10);  // a drag step of 10 pixels to the left
  Settle();
  EXPECT_EQ(QPoint(window_.left(), window_.top()), QPoint(shown.x() - 10, 3000));
  EXPECT_EQ(OnServer(window_.id()).topLeft(), QPoint(shown.x() - 10, shown.y()));
  window_.setTop(window_.top() + 5);
  QApplication::processEvents();
  EXPECT_EQ(QPoint(window_.left(), window_.top()), QPoint(shown.x() - 10, shown.y() + 5));

  window_.hide();  // shown again at its place, which now lies on the screen
  window_.show();
  Settle();
  EXPECT_EQ(OnServer(window_.id()).topLeft(), QPoint(shown.x() - 10, shown.y() + 5));
}

// A pointer that left the window is off the note, also when asking for it still gives a place
// inside (under XWayland over the desktop's background, or with another window over the note).
TEST_F(QtNoteWindowTest, APointerThatLeftTheWindowIsOffTheTextWhereverItReads) {
  window_.setLeft(100);
  window_.setTop(100);
  window_.setWidth(80);
  window_.setHeight(30);
  ASSERT_TRUE(showAwake());
  // No button held, whatever an earlier test's synthetic clicks left in Qt's button state.
  QTest::mouseRelease(&window_.widget(), Qt::LeftButton, {}, QPoint(1, 1));
  ASSERT_EQ(QGuiApplication::mouseButtons(), Qt::NoButton);
  const struct {
    QPoint pointer;
    std::vector<Point> text;
  } leaves[] = {
      {{120, 110}, {{-4, -4}}},  // reads inside: just outside the corner
      {{400, 300}, {{297, 197}}},
  };
  for (const auto& leave : leaves) {
    window_.setCapture(Capture::Text);
    QCursor::setPos(leave.pointer);
    QTest::qWait(30);
    events_.textMoves.clear();
    QEvent left(QEvent::Leave);
    QCoreApplication::sendEvent(&window_.widget(), &left);
    ASSERT_FALSE(events_.textMoves.empty());
    EXPECT_EQ(events_.textMoves.front(), leave.text.front());
    window_.releaseCapture();
  }
  events_.textMoves.clear();
  QEvent left(QEvent::Leave);  // not following the pointer: nothing to tell
  QCoreApplication::sendEvent(&window_.widget(), &left);
  EXPECT_TRUE(events_.textMoves.empty());
}

}  // namespace
}  // namespace driftleaf
