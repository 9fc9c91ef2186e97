// Menus on Qt: the QMenu built from the behaviour's items, the popup's answer, and the look
// of the program's menu style.

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QMenu>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include "platform/qt/menus/MenuStyle.h"
#include "platform/qt/menus/QtMenus.h"

namespace driftleaf {
namespace {

MenuItem item(const char* name, const char* caption, int glyph = -1) {
  MenuItem i;
  i.name = name;
  i.caption = caption;
  i.glyph = glyph;
  return i;
}

MenuItem separator() {
  MenuItem i;
  i.name = "separator";
  i.separator = true;
  return i;
}

// A menu with every kind of entry: key labels, a tick, a greyed item, a hidden item, a
// separator and a submenu.
std::vector<MenuItem> sampleMenu() {
  MenuItem cut = item("cutHidden", "Cut", 7);
  cut.keyLabel = "Shift+Del";
  cut.visible = false;
  MenuItem undo = item("undo", "Undo:Delete", 5);
  undo.enabled = false;
  MenuItem snap = item("snapToGrid", "Snap to Grid");
  snap.checked = true;
  MenuItem url = item("addresses", "Url:..", 17);
  url.items = {item("Url1_0", "www.example.org"), item("Url1_1", "http://a.b/c")};
  MenuItem del = item("deleteNote", "Delete", 6);
  del.keyLabel = "Del";
  return {item("addNote", "Add New Note", 0), undo, cut, separator(), snap, url, del};
}

struct Built {
  QString name;
  QString text;
  bool separator, visible, enabled, checkable, checked, hasIcon, hasMenu;
  friend bool operator==(const Built&, const Built&) = default;
};

std::vector<Built> describe(const QMenu& menu) {
  std::vector<Built> result;
  for (const QAction* a : menu.actions()) {
    result.push_back({a->data().toString(), a->text(), a->isSeparator(), a->isVisible(),
                      a->isEnabled(), a->isCheckable(), a->isChecked(), !a->icon().isNull(),
                      a->menu() != nullptr});
  }
  return result;
}

void PrintTo(const Built& b, std::ostream* out) {
  *out << b.name.toStdString() << " '" << b.text.toStdString() << "' separator " << b.separator
       << " visible " << b.visible << " enabled " << b.enabled << " checkable " << b.checkable
       << " checked " << b.checked << " icon " << b.hasIcon << " submenu " << b.hasMenu;
}

TEST(QtMenusTest, BuildsEveryItemKindAsAnAction) {
  MenuStyle style;
  QMenu menu;
  BuildMenu(menu, sampleMenu(), style);
  const std::vector<Built> expected = {
      {"addNote", "Add New Note", false, true, true, false, false, true, false},
      {"undo", "Undo:Delete", false, true, false, false, false, true, false},
      {"cutHidden", "Cut\tShift+Del", false, false, false, false, false, true, false},  // hidden
      {"separator", "", true, true, true, false, false, false, false},
      {"snapToGrid", "Snap to Grid", false, true, true, true, true, false, false},
      {"addresses", "Url:..", false, true, true, false, false, true, true},
      {"deleteNote", "Delete\tDel", false, true, true, false, false, true, false},
  };
  EXPECT_EQ(describe(menu), expected);
  // The key label is only shown: no shortcut is bound.
  for (const QAction* a : menu.actions())
    EXPECT_TRUE(a->shortcut().isEmpty());
  const QMenu* sub = menu.actions().at(5)->menu();
  ASSERT_NE(sub, nullptr);
  EXPECT_EQ(sub->style(), &style);
  EXPECT_EQ(menu.style(), &style);
  ASSERT_EQ(sub->actions().size(), 2);
  EXPECT_EQ(sub->actions().at(1)->data().toString(), "Url1_1");
}

// Runs `step` on the open popup menu once it shows.
void whenMenuShows(std::function<void(QMenu&)> step) {
  QTimer::singleShot(0, [step] {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (menu == nullptr) {
      QTimer::singleShot(10, [step] { whenMenuShows(step); });
      return;
    }
    step(*menu);
  });
}

// A caption's "&" marks its access key, "&&" shows one "&"; an address's caption is literal, its
// "&" shown as itself. A tab starts no key column in either.
TEST(QtMenusTest, CaptionsKeepTheirAccessKeysAndLiteralCaptionsShowEveryAmpersand) {
  MenuStyle style;
  QMenu menu;
  MenuItem caption;
  caption.name = "addNote";
  caption.caption = "&Neue\tNotiz && mehr";
  caption.keyLabel = "Ins";
  MenuItem address;
  address.name = "address.0";
  address.caption = "\thttp://a.com/?x=1&y=2";
  address.literal = true;
  MenuItem labelled = address;
  labelled.keyLabel = "Del";
  BuildMenu(menu, {caption, address, labelled}, style);
  EXPECT_EQ(menu.actions().at(0)->text(), "&Neue Notiz && mehr\tIns");
  EXPECT_EQ(menu.actions().at(1)->text(), " http://a.com/?x=1&&y=2");
  EXPECT_EQ(menu.actions().at(2)->text(), " http://a.com/?x=1&&y=2\tDel");
}

// The access key chooses its item in the open menu.
TEST(QtMenusTest, TheAccessKeyOfACaptionChoosesItsItem) {
  QtMenus menus;
  MenuItem first;
  first.name = "addNote";
  first.caption = "Neue Notiz";
  MenuItem second;
  second.name = "exit";
  second.caption = "&Beenden";
  whenMenuShows([](QMenu& menu) { QTest::keyClick(&menu, Qt::Key_B); });
  EXPECT_EQ(menus.popup({first, second}, {100, 100}), "exit");
}

// A menu longer than the screen is as wide as its widest item and as high as the screen at
// most, and scrolls: every item can be reached with the keys (Down past the last one shown,
// End) and chosen. Left to lay out its items in columns, a menu of 10,000 addresses is tens of
// thousands of pixels wide.
TEST(QtMenusTest, AMenuLongerThanTheScreenScrollsToEveryItem) {
  QtMenus menus;
  MenuItem addressMenu;
  addressMenu.name = "addresses";
  addressMenu.caption = "Url:..";
  constexpr int Count = 10000;
  for (int k = 0; k < Count; ++k) {
    MenuItem address;
    address.name = "address." + std::to_string(k);
    address.caption = "http://example.com/page/" + std::to_string(k);
    address.literal = true;
    addressMenu.items.push_back(address);
  }
  QRect shown;
  QRect screen;
  QString afterDowns;
  QString afterEnd;
  whenMenuShows([&](QMenu& menu) {
    menu.setActiveAction(menu.actions().at(0));
    QTest::keyClick(&menu, Qt::Key_Right);
    QTimer::singleShot(0, [&] {
      auto* sub = qobject_cast<QMenu*>(QApplication::activePopupWidget());
      ASSERT_NE(sub, nullptr);
      shown = sub->geometry();
      screen = sub->screen()->geometry();
      // Down past the items shown at first: the active item stays in view.
      const int rows = shown.height() / sub->actionGeometry(sub->actions().at(0)).height();
      for (int k = 0; k < rows + 5; ++k)
        QTest::keyClick(sub, Qt::Key_Down);
      afterDowns = sub->activeAction()->data().toString();
      EXPECT_TRUE(sub->rect().contains(sub->actionGeometry(sub->activeAction()).center()));
      QTest::keyClick(sub, Qt::Key_End);
      afterEnd = sub->activeAction()->data().toString();
      EXPECT_TRUE(sub->rect().contains(sub->actionGeometry(sub->activeAction()).center()));
      QTest::keyClick(sub, Qt::Key_Return);
    });
  });
  EXPECT_EQ(menus.popup({addressMenu}, {10, 10}), "address." + std::to_string(Count - 1));
  EXPECT_LE(shown.height(), screen.height());
  EXPECT_LT(shown.width(), 600);
  EXPECT_EQ(afterEnd.toStdString(), "address." + std::to_string(Count - 1));
  EXPECT_NE(afterDowns.toStdString(), "address.0");
}

TEST(QtMenusTest, PopupAnswersTheChosenItemAlsoFromASubmenuAndNothingWhenDismissed) {
  QtMenus menus;
  // Chosen with the keyboard, as a user would: Right into the submenu (its first item comes
  // active), Down to the second.
  whenMenuShows([](QMenu& menu) {
    menu.setActiveAction(menu.actions().at(5));
    QTest::keyClick(&menu, Qt::Key_Right);
    QTimer::singleShot(0, [] {
      QWidget* sub = QApplication::activePopupWidget();
      QTest::keyClick(sub, Qt::Key_Down);
      QTest::keyClick(sub, Qt::Key_Return);
    });
  });
  EXPECT_EQ(menus.popup(sampleMenu(), {200, 150}), "Url1_1");

  whenMenuShows([](QMenu& menu) {
    QTest::keyClick(&menu, Qt::Key_Down);
    QTest::keyClick(&menu, Qt::Key_Return);
  });
  EXPECT_EQ(menus.popup(sampleMenu(), {200, 150}), "addNote");

  // Greyed and hidden items are skipped on the way down.
  whenMenuShows([](QMenu& menu) {
    QTest::keyClick(&menu, Qt::Key_Down);
    QTest::keyClick(&menu, Qt::Key_Down);
    QTest::keyClick(&menu, Qt::Key_Return);
  });
  EXPECT_EQ(menus.popup(sampleMenu(), {200, 150}), "snapToGrid");

  whenMenuShows([](QMenu& menu) { QTest::keyClick(&menu, Qt::Key_Escape); });
  EXPECT_EQ(menus.popup(sampleMenu(), {200, 150}), "");
}

TEST(QtMenusTest, PopupOpensAtThePoint) {
  QtMenus menus;
  QPoint shownAt;
  whenMenuShows([&](QMenu& menu) {
    shownAt = menu.geometry().topLeft();
    menu.close();
  });
  menus.popup(sampleMenu(), {210, 160});
  EXPECT_EQ(shownAt, QPoint(210, 160));
}

class MenuLookTest : public ::testing::Test {
 protected:
  void SetUp() override {
    BuildMenu(menu_, sampleMenu(), style_);
    menu_.popup(QPoint(100, 100));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&menu_));
  }
  void TearDown() override { menu_.close(); }

  QImage picture() { return menu_.grab().toImage().convertToFormat(QImage::Format_RGB32); }
  QRect itemRect(int i) { return menu_.actionGeometry(menu_.actions().at(i)); }

  MenuStyle style_;
  QMenu menu_;
};

TEST_F(MenuLookTest, TheGlyphColumnIsShadedFromWhiteToSilverDownTheWholeMenu) {
  const QImage image = picture();
  const int left = 1;  // inside the frame
  const int right = left + MenuStyle::GutterWidth - 1;
  // Rows of a plain item (above its glyph), a separator and the margin below the last item.
  const int rows[] = {itemRect(0).top() + 1, itemRect(3).center().y(), image.height() - 2};
  for (const int y : rows) {
    SCOPED_TRACE(y);
    EXPECT_GE(qGray(image.pixel(left, y)), 0xF8);
    const QColor edge = image.pixelColor(right, y);
    EXPECT_NEAR(edge.red(), 0xC0, 6);
    EXPECT_NEAR(edge.green(), 0xC0, 6);
    EXPECT_NEAR(edge.blue(), 0xC0, 6);
    // Shading evenly: each column is no lighter than the one to its left.
    for (int x = left + 1; x <= right; ++x)
      EXPECT_LE(qGray(image.pixel(x, y)), qGray(image.pixel(x - 1, y)) + 1) << "column " << x;
  }
  // Past the glyph column, the background is one plain colour.
  EXPECT_EQ(image.pixelColor(right + 4, itemRect(3).top() + 1), MenuStyle::background());
}

TEST_F(MenuLookTest, TheItemUnderThePointerHasALightFillInADarkFrame) {
  menu_.setActiveAction(menu_.actions().at(0));
  QApplication::processEvents();
  const QImage image = picture();
  const QRect r = itemRect(0);
  EXPECT_EQ(image.pixelColor(r.left() + 2, r.top() + 2), MenuStyle::highlight());  // glyph column
  EXPECT_EQ(image.pixelColor(r.right() - 2, r.center().y()), MenuStyle::highlight());
  EXPECT_EQ(image.pixelColor(r.left(), r.center().y()), MenuStyle::highlightFrame());
  EXPECT_EQ(image.pixelColor(r.right(), r.center().y()), MenuStyle::highlightFrame());
  EXPECT_EQ(image.pixelColor(r.center().x(), r.top()), MenuStyle::highlightFrame());
  // A greyed item is never highlighted.
  menu_.setActiveAction(menu_.actions().at(1));
  QApplication::processEvents();
  const QImage greyed = picture();
  EXPECT_NE(greyed.pixelColor(itemRect(1).right() - 2, itemRect(1).center().y()),
            MenuStyle::highlight());
}

TEST_F(MenuLookTest, CaptionsKeyLabelsTicksAndGlyphsAreDrawn) {
  const QImage image = picture();
  // Dark pixels (text, ticks, outlines) in a part of an item's rectangle.
  const auto inkIn = [&](const QRect& area) {
    int dark = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
      for (int x = area.left(); x <= area.right(); ++x)
        dark += qGray(image.pixel(x, y)) < 0x80 ? 1 : 0;
    return dark;
  };
  const auto gutter = [&](int i) {
    const QRect r = itemRect(i);
    return QRect(r.left() + 2, r.top() + 2, MenuStyle::GutterWidth - 4, r.height() - 4);
  };
  const auto keyColumn = [&](int i) {
    const QRect r = itemRect(i);
    return QRect(r.right() - MenuStyle::RightPad - 20, r.top() + 2, 20, r.height() - 4);
  };
  EXPECT_GT(inkIn(gutter(4)), 4);     // the tick of Snap to Grid
  EXPECT_GT(inkIn(gutter(0)), 4);     // the glyph of Add New Note
  EXPECT_GT(inkIn(keyColumn(6)), 4);  // "Del"
  EXPECT_EQ(inkIn(keyColumn(0)), 0);  // no key label
  const QRect caption(itemRect(0).left() + MenuStyle::GutterWidth + MenuStyle::TextGap,
                      itemRect(0).top() + 2, 30, itemRect(0).height() - 4);
  EXPECT_GT(inkIn(caption), 10);
  // The greyed item's caption is drawn in grey, never black.
  const QRect greyed(caption.translated(0, itemRect(1).top() - itemRect(0).top()));
  EXPECT_EQ(inkIn(greyed), 0);
}

}  // namespace
}  // namespace driftleaf
