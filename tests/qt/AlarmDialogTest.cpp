// The alarm dialog on Qt: number boxes that keep the text as the user left it and have no
// bounds, no default button, Escape and the frame's close as Cancel, the size it needs, and
// captions that keep the lists' state and are shown as they stand.

#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <functional>

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/qt/dialogs/NumberBox.h"
#include "platform/qt/dialogs/QtAlarmDialog.h"

namespace driftleaf {
namespace {

// What the dialog reported, with each left box's text as the behaviour would have read it.
struct Reports final : AlarmDialogEvents {
  // Set by the fixture's constructor and read in boxLeft, so it has to be in place before a box
  // can lose the focus.
  QtAlarmDialog* dialog = nullptr;
  int kindClicks = 0;
  int helpClicks = 0;
  std::vector<std::pair<AlarmControl, std::string>> left;

  void kindChosen() override { ++kindClicks; }
  // Reads the text at the moment of the report, so typing into the box later does not change an
  // entry already recorded.
  void boxLeft(AlarmControl box) override { left.emplace_back(box, dialog->boxText(box)); }
  void helpClicked() override { ++helpClicks; }
};

class QtAlarmDialogTest : public ::testing::Test {
 protected:
  QtAlarmDialogTest() { reports.dialog = &dialog; }

  // Shows the dialog modally; `user` runs once it shows. A dialog the test leaves open is
  // ended, so that the test fails instead of hanging.
  bool run(std::function<void()> user) {
    // The timer fires only once showModal runs its event loop, so `user` acts on a dialog that is
    // already up.
    QTimer::singleShot(0, &dialog.dialog(), [this, user = std::move(user)] {
      // Focus and Alt shortcuts work only in the active window; without this, focusWidget() could
      // be null and the key tests would prove nothing.
      QApplication::setActiveWindow(&dialog.dialog());
      user();
    });
    // The timer belongs to the dialog and is not cancelled when a run ends. A test that calls run
    // several times must therefore finish them all within five seconds of the first, or that timer
    // closes a later one.
    QTimer::singleShot(5000, &dialog.dialog(), [this] { dialog.dialog().done(-1); });
    return dialog.showModal();
  }
  // A disabled box takes neither focus nor keys, so tests that type call this first.
  void enableAll() {
    for (AlarmControl c : {AlarmControl::Hour, AlarmControl::Minute, AlarmControl::DayOfMonth,
                           AlarmControl::MonthOfYear, AlarmControl::Weekdays, AlarmControl::Months})
      dialog.setEnabled(c, true);
  }
  // Replaces the box's text by typing, the focus in it.
  void typeInto(AlarmControl box, const QString& text) {
    NumberBox& b = dialog.box(box);
    // Taking the focus here also makes another box that had it report that it was left.
    b.setFocus(Qt::TabFocusReason);
    // Clears and refills the box by key strokes, so the text passes the box's own check on typed
    // characters. An empty `text` leaves the box empty.
    QTest::keyClick(&b, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(&b, Qt::Key_Backspace);
    QTest::keyClicks(&b, text);
  }

  // Must stay declared before `dialog`, whose initializer takes a reference to it; members are
  // built in this order and destroyed in reverse.
  Reports reports;
  QtAlarmDialog dialog{reports};
};

// Tab moves on from the emptied hour box, which reports "", and the click on a kind takes the
// focus from the minute box, which reports "75". Neither text is corrected on the way, though 75
// is no minute.
TEST_F(QtAlarmDialogTest, ABoxLeftByTheUserReportsItsTextAsLeftEmptiedOrOutOfRange) {
  enableAll();
  run([&] {
    typeInto(AlarmControl::Hour, QString());
    QTest::keyClick(&dialog.box(AlarmControl::Hour), Qt::Key_Tab);
    typeInto(AlarmControl::Minute, QStringLiteral("75"));
    QTest::mouseClick(&dialog.kind(1), Qt::LeftButton);
    // The focus is on the kind button by now, so closing adds no third report.
    dialog.dialog().reject();
  });
  const std::vector<std::pair<AlarmControl, std::string>> expected = {{AlarmControl::Hour, ""},
                                                                      {AlarmControl::Minute, "75"}};
  EXPECT_EQ(reports.left, expected);
  EXPECT_EQ(reports.kindClicks, 1);
  EXPECT_EQ(dialog.boxText(AlarmControl::Hour), "");
}

// Steps one box from each start text, then types a mixed text into another box.
TEST_F(QtAlarmDialogTest, TheArrowsStepWithoutBoundsAndOnlyASignAndDigitsCanBeTyped) {
  enableAll();
  struct Case {
    const char* shown;
    Qt::Key key;
    const char* after;
  };
  // An empty text or a lone sign counts as 0, so Up gives 1. 99999999999 is beyond a 32-bit int
  // and Down gives 2147483647, not 2147483646: the number is not cut to the limit before the step.
  // At the limit itself, Up stays put instead of wrapping to a negative number.
  const Case cases[] = {
      {"59", Qt::Key_Up, "60"},
      {"23", Qt::Key_Up, "24"},
      {"0", Qt::Key_Down, "-1"},
      {"", Qt::Key_Up, "1"},
      {"-", Qt::Key_Up, "1"},
      {"99999999999", Qt::Key_Down, "2147483647"},
      {"2147483647", Qt::Key_Up, "2147483647"},
  };
  run([&] {
    NumberBox& box = dialog.box(AlarmControl::Minute);
    for (const Case& c : cases) {
      SCOPED_TRACE(c.shown);
      box.setText(QString::fromLatin1(c.shown));
      box.setFocus();
      QTest::keyClick(&box, c.key);
      EXPECT_EQ(dialog.boxText(AlarmControl::Minute), c.after);
    }
    // The "x", the point and the space are refused one by one while the rest goes in, leaving
    // "-35".
    typeInto(AlarmControl::DayOfMonth, QStringLiteral("-3x.5 "));
    EXPECT_EQ(dialog.boxText(AlarmControl::DayOfMonth), "-35");
    dialog.dialog().reject();
  });
}

TEST_F(QtAlarmDialogTest, NoButtonIsTheDefaultAndEnterClicksOnlyAFocusedButton) {
  // Both properties matter: a QDialog treats an autoDefault button as the default once it has the
  // focus, even if isDefault() was false before.
  for (QPushButton* b : {&dialog.okButton(), &dialog.helpButton(), &dialog.cancelButton()}) {
    EXPECT_FALSE(b->isDefault());
    EXPECT_FALSE(b->autoDefault());
  }
  enableAll();
  bool stillOpen = false;
  const bool ok = run([&] {
    typeInto(AlarmControl::Hour, QStringLiteral("24"));
    // Return is the main key and Enter the keypad's; neither may close the dialog from a box.
    QTest::keyClick(&dialog.box(AlarmControl::Hour), Qt::Key_Return);
    QTest::keyClick(&dialog.box(AlarmControl::Hour), Qt::Key_Enter);
    // Read inside the run, since after it the dialog is closed in any case.
    stillOpen = dialog.dialog().isVisible();
    dialog.helpButton().setFocus();
    QTest::keyClick(&dialog.helpButton(), Qt::Key_Return);
    dialog.okButton().setFocus();
    QTest::keyClick(&dialog.okButton(), Qt::Key_Return);
  });
  EXPECT_TRUE(stillOpen);
  EXPECT_EQ(reports.helpClicks, 1);
  EXPECT_TRUE(ok);
  EXPECT_EQ(dialog.boxText(AlarmControl::Hour), "24");  // the behaviour corrects it
}

// Shows the same dialog four times, so it also checks that an earlier Cancel does not stick to a
// later Ok.
TEST_F(QtAlarmDialogTest, EscapeTheFramesCloseAndCancelGiveCancel) {
  EXPECT_FALSE(run([&] { QTest::keyClick(&dialog.dialog(), Qt::Key_Escape); }));
  EXPECT_FALSE(run([&] { dialog.dialog().close(); }));
  EXPECT_FALSE(run([&] { dialog.cancelButton().click(); }));
  EXPECT_TRUE(run([&] { dialog.okButton().click(); }));
}

// Three runs on one dialog: short captions, very wide ones, short again. The size is read while
// the dialog shows, when the layout has been applied.
TEST_F(QtAlarmDialogTest, TheClientAreaIsAtLeastTheDesignsAndGrowsForLongCaptions) {
  dialog.setCaption(AlarmCaption::OkButton, "Ok");
  QSize shown;
  run([&] {
    shown = dialog.dialog().size();
    dialog.dialog().reject();
  });
  EXPECT_GE(shown.width(), QtAlarmDialog::ClientWidth);
  EXPECT_GE(shown.height(), QtAlarmDialog::ClientHeight);

  const std::string wide(120, 'W');
  dialog.setCaption(AlarmCaption::OkButton, wide);
  dialog.setItemCaptions(AlarmControl::Kind, {wide, "b", "c", "d", wide});
  run([&] {
    shown = dialog.dialog().size();
    // A width of at least the size hint means that the caption is not cut off. Kind 4 is checked
    // as the last of the five wide or narrow items.
    EXPECT_GE(dialog.okButton().width(), dialog.okButton().sizeHint().width());
    EXPECT_GE(dialog.kind(4).width(), dialog.kind(4).sizeHint().width());
    dialog.dialog().reject();
  });
  EXPECT_GT(shown.width(), QtAlarmDialog::ClientWidth);
  // Shorter captions again: the dialog shrinks back to the design's size.
  dialog.setCaption(AlarmCaption::OkButton, "Ok");
  dialog.setItemCaptions(AlarmControl::Kind, {"a", "b", "c", "d", "e"});
  run([&] {
    shown = dialog.dialog().size();
    dialog.dialog().reject();
  });
  EXPECT_EQ(shown.width(), QtAlarmDialog::ClientWidth);
}

// The choices and ticks are set before the captions, so a list that was cleared and filled anew
// would lose them and fail here.
TEST_F(QtAlarmDialogTest, CaptionsReplaceItemsInPlaceKeepingChoicesAndTicks) {
  dialog.select(AlarmControl::Kind, 4);
  dialog.select(AlarmControl::MonthOfYear, 3);
  dialog.setTicked(AlarmControl::Weekdays, 2, true);
  dialog.setTicked(AlarmControl::Months, 11, true);
  const std::vector<std::string> months(12, "M");
  dialog.setItemCaptions(AlarmControl::Kind, {"n", "d", "m", "y", "s"});
  dialog.setItemCaptions(AlarmControl::MonthOfYear, months);
  dialog.setItemCaptions(AlarmControl::Months, months);
  dialog.setItemCaptions(AlarmControl::Weekdays, {"1", "2", "3", "4", "5", "6", "7", "8"});
  EXPECT_EQ(dialog.selected(AlarmControl::Kind), 4);
  EXPECT_EQ(dialog.selected(AlarmControl::MonthOfYear), 3);
  EXPECT_TRUE(dialog.ticked(AlarmControl::Weekdays, 2));
  EXPECT_TRUE(dialog.ticked(AlarmControl::Months, 11));
  EXPECT_EQ(dialog.itemCaptions(AlarmControl::Weekdays).size(), 7u);  // the eighth is ignored
  EXPECT_EQ(dialog.itemCaptions(AlarmControl::MonthOfYear), months);

  // None chosen: an index outside the items.
  dialog.select(AlarmControl::Kind, 9);
  // Twelve months have the indexes 0 to 11, so 12 is the first one outside.
  dialog.select(AlarmControl::MonthOfYear, 12);
  EXPECT_EQ(dialog.selected(AlarmControl::Kind), -1);
  EXPECT_EQ(dialog.selected(AlarmControl::MonthOfYear), -1);
}

// A caption comes from a language file and is shown as it stands: markup in it draws no
// picture, loads no file and changes no type size, and a "[*]" in the title is no mark of an
// unsaved change but three characters.
TEST_F(QtAlarmDialogTest, EveryCaptionIsPlainTextWhateverMarkupItHolds) {
  // Holds a real picture for the markup to point at and is deleted when the test ends.
  QTemporaryDir folder;
  const QString red = folder.filePath(QStringLiteral("red.png"));
  QImage picture(40, 40, QImage::Format_RGB32);
  picture.fill(Qt::red);
  // Without the file no red could appear, and the pixel count below would pass for the wrong
  // reason.
  ASSERT_TRUE(picture.save(red));
  const std::string image = "<img src=\"" + red.toStdString() + "\">";
  // The title has to stay first, as captions[0] is compared with the window's title below.
  const std::vector<std::pair<AlarmCaption, std::string>> captions = {
      {AlarmCaption::Title, "Alarm [*] <b>" + image + "</b>"},
      {AlarmCaption::TimeLabel, "<b>TIME</b>" + image},
      {AlarmCaption::DayLabel, "<font size=7>DAY</font>"},
      {AlarmCaption::MonthLabel, "<a href=\"http://example.com\">Month</a>"},
      {AlarmCaption::MinutesLabel, "<table><tr><td>" + image + "</td></tr></table>"},
      {AlarmCaption::HoursLabel, "<h1>Hours</h1>"},
      {AlarmCaption::KindFrame, "<i>Regularity</i>" + image},
      {AlarmCaption::OkButton, "<b>Ok</b>" + image},
      {AlarmCaption::CancelButton, "[*]<u>Cancel</u>"},
      {AlarmCaption::HelpButton, "<qt>Help</qt>"},
  };
  for (const auto& [which, text] : captions)
    dialog.setCaption(which, text);
  // Twelve items fill the month lists; the weekdays keep the first seven.
  const std::vector<std::string> items(12, "<font size=7>" + image + "</font>");
  for (AlarmControl list : {AlarmControl::Kind, AlarmControl::MonthOfYear, AlarmControl::Weekdays,
                            AlarmControl::Months})
    dialog.setItemCaptions(list, items);

  QImage shown;
  QString title;
  std::vector<int> labelHeights;
  run([&] {
    shown = dialog.dialog().grab().toImage();
    // Qt handles "[*]" when it passes a widget's title on to its window, so the window's own title
    // is read, which exists once the dialog shows.
    title = dialog.dialog().windowHandle()->title();
    // The whole-number division counts lines: with a font 16 high, a hint of 18 gives 1 and one of
    // 40, the picture's height, gives 2.
    for (const QLabel* label : dialog.dialog().findChildren<QLabel*>())
      labelHeights.push_back(label->sizeHint().height() / label->fontMetrics().height());
    dialog.dialog().reject();
  });
  int redPixels = 0;
  for (int y = 0; y < shown.height(); ++y)
    for (int x = 0; x < shown.width(); ++x)
      redPixels += shown.pixel(x, y) == qRgb(255, 0, 0) ? 1 : 0;
  EXPECT_EQ(redPixels, 0) << "a caption drew its picture";
  // Comparing whole vectors also checks that there are exactly five labels.
  EXPECT_EQ(labelHeights, std::vector<int>(5, 1)) << "a label is taller than one line";
  EXPECT_EQ(title.toStdString(), captions[0].second);
  for (const auto& [which, text] : captions)
    EXPECT_EQ(dialog.caption(which), text);
  EXPECT_EQ(dialog.itemCaptions(AlarmControl::Weekdays), std::vector<std::string>(7, items[0]));
}

// A caption's "&" marks the access key of its button, and of a label the box it captions.
TEST_F(QtAlarmDialogTest, AnAmpersandInACaptionMarksItsAcceleratorKey) {
  enableAll();
  dialog.setCaption(AlarmCaption::OkButton, "&Yes");
  dialog.setCaption(AlarmCaption::HelpButton, "&Help");
  dialog.setCaption(AlarmCaption::DayLabel, "<b>&Day</b>");
  QWidget* focused = nullptr;
  EXPECT_TRUE(run([&] {
    QTest::keyClick(&dialog.dialog(), Qt::Key_D, Qt::AltModifier);
    focused = QApplication::focusWidget();
    QTest::keyClick(&dialog.dialog(), Qt::Key_H, Qt::AltModifier);
    QTest::keyClick(&dialog.dialog(), Qt::Key_Y, Qt::AltModifier);
  }));
  EXPECT_EQ(reports.helpClicks, 1);
  ASSERT_NE(focused, nullptr);
  // The focus may rest on the box itself or on a direct child of it.
  EXPECT_TRUE(focused == &dialog.box(AlarmControl::DayOfMonth) ||
              focused->parentWidget() == &dialog.box(AlarmControl::DayOfMonth));
}

// Down moves the choice from kind 0 to kind 1 and is reported like a click.
TEST_F(QtAlarmDialogTest, TheKindChoiceIsOneTabStopAndTheArrowsChooseInIt) {
  dialog.select(AlarmControl::Kind, 0);
  std::vector<QWidget*> order;
  run([&] {
    dialog.kind(0).setFocus(Qt::TabFocusReason);
    QTest::keyClick(&dialog.kind(0), Qt::Key_Down);
    EXPECT_EQ(dialog.selected(AlarmControl::Kind), 1);
    EXPECT_EQ(reports.kindClicks, 1);
    dialog.setEnabled(AlarmControl::Hour, true);
    dialog.setEnabled(AlarmControl::Minute, true);
    // Notes the focused widget, then tabs on. The second entry is the hour box, not kind 2,
    // because one Tab leaves the whole group.
    for (int i = 0; i < 6; ++i) {
      order.push_back(QApplication::focusWidget());
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    dialog.dialog().reject();
  });
  // The disabled controls are passed over; the buttons follow the lists.
  const std::vector<QWidget*> expected = {&dialog.kind(1),
                                          &dialog.box(AlarmControl::Hour),
                                          &dialog.box(AlarmControl::Minute),
                                          &dialog.okButton(),
                                          &dialog.helpButton(),
                                          &dialog.cancelButton()};
  EXPECT_EQ(order, expected);
}

}  // namespace
}  // namespace driftleaf
