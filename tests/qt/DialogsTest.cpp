// The dialogs on Qt: the font dialog's round trip and effects, the plain text of a message box,
// the file filter and the open dialog's folders, the about box, and the notice that stands in for a
// missing tray.

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFontDatabase>
#include <QFontDialog>
#include <QLabel>
#include <QListView>
#include <QMessageBox>
#include <QPushButton>
#include <QStringListModel>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <QWindow>

#include <gtest/gtest.h>

#include "platform/qt/dialogs/FontEffectsDialog.h"
#include "platform/qt/dialogs/QtAboutBox.h"
#include "platform/qt/dialogs/QtDialogs.h"
#include "platform/qt/tray/TrayNotice.h"

namespace driftleaf {
namespace {

// Ends a dialog that a test failed to close, so that the test fails instead of hanging.
void closeLate(QDialog& dialog) {
  QTimer::singleShot(5000, &dialog, [&dialog] { dialog.done(-1); });
}

TEST(FontEffectsDialogTest, AnUntouchedDialogAnswersWhatItWasGiven) {
  // "Times New Roman" is shown as the family the font configuration maps it onto; the name
  // stays as it was. The character set has no counterpart here and passes through.
  const FontChoice cases[] = {
      {"Times New Roman", 11, 1, 0, 0xFF0000},
      {"Liberation Mono", 20, 204, StyleBold | StyleItalic, 0x008000},
      {"DejaVu Sans", 8, 0, StyleUnderline | StyleStrikeOut, 0x000000},
  };
  for (const FontChoice& preset : cases) {
    SCOPED_TRACE(preset.name);
    FontEffectsDialog dialog(preset);
    EXPECT_EQ(dialog.choice(), preset);
  }
}

TEST(FontEffectsDialogTest, ReadsBackFamilySizeStyleEffectsAndColour) {
  FontEffectsDialog dialog(FontChoice{"Times New Roman", 11, 1, 0, 0xFF0000});
  QFont font(QStringLiteral("Liberation Mono"));
  font.setPointSize(16);
  font.setBold(true);
  font.setStrikeOut(true);
  dialog.fonts().setCurrentFont(font);
  dialog.setColour(QColor(0x12, 0x34, 0x56));
  const FontChoice chosen = dialog.choice();
  EXPECT_EQ(chosen.name, "Liberation Mono");
  EXPECT_EQ(chosen.pointSize, 16);
  EXPECT_EQ(chosen.style, StyleBold | StyleStrikeOut);
  EXPECT_EQ(chosen.colour, 0x563412u);  // 0x00BBGGRR
  EXPECT_EQ(chosen.charset, 1);

  // The effects are the embedded dialog's own check boxes.
  const auto boxes = dialog.fonts().findChildren<QCheckBox*>();
  ASSERT_EQ(boxes.size(), 2);
  for (QCheckBox* box : boxes)
    box->click();
  EXPECT_EQ(dialog.choice().style, StyleBold | StyleUnderline);
}

// Picks a face from the embedded dialog's list of styles of the shown family, as a click does.
bool pickFace(FontEffectsDialog& dialog, const QString& face) {
  const QStringList faces = QFontDatabase::styles(dialog.fonts().currentFont().family());
  for (QListView* list : dialog.fonts().findChildren<QListView*>()) {
    const auto* model = qobject_cast<const QStringListModel*>(list->model());
    if (model == nullptr || model->stringList() != faces)
      continue;
    const int row = static_cast<int>(faces.indexOf(face));
    if (row < 0)
      return false;
    list->setCurrentIndex(list->model()->index(row, 0));
    return dialog.fonts().currentFont().styleName() == face;
  }
  return false;
}

// On the fonts installed here: the dialog opens on the face the note shows, whatever its
// upright face is called ("Book", "Regular") and whether its slanted faces are italic or
// oblique; a face picked from its list gives the style bits of that face.
TEST(FontEffectsDialogTest, OpensOnTheNotesOwnFaceAndReadsBackTheFacePicked) {
  const struct {
    const char* family;
    std::uint8_t style;
    const char* shown;
    const char* picked;
    std::uint8_t pickedStyle;
  } cases[] = {
      {"DejaVu Sans", 0, "Book", "Oblique", StyleItalic},
      {"DejaVu Sans", StyleItalic, "Oblique", "Bold", StyleBold},
      {"DejaVu Sans", StyleBold | StyleItalic | StyleUnderline, "Bold Oblique", "Book",
       StyleUnderline},
      {"DejaVu Sans Mono", StyleBold, "Bold", "Bold Oblique", StyleBold | StyleItalic},
      {"DejaVu Serif", 0, "Book", "Condensed Bold Italic", StyleBold | StyleItalic},
      {"DejaVu Serif", StyleItalic, "Italic", "Book", 0},
      {"Liberation Serif", StyleBold, "Bold", "Bold Italic", StyleBold | StyleItalic},
      {"Liberation Mono", 0, "Regular", "Italic", StyleItalic},
      {"Times New Roman", StyleItalic, "Italic", "Regular", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.family) + " " + c.shown + " -> " + c.picked);
    const FontChoice preset{c.family, 11, 1, c.style, 0};
    FontEffectsDialog dialog(preset);
    EXPECT_EQ(dialog.fonts().currentFont().styleName().toStdString(), c.shown);
    EXPECT_EQ(dialog.choice(), preset);
    ASSERT_TRUE(pickFace(dialog, QString::fromUtf8(c.picked)));
    EXPECT_EQ(dialog.choice().style, c.pickedStyle);
  }
}

TEST(FontEffectsDialogTest, EscapeAnywhereCancelsTheWholeDialog) {
  FontEffectsDialog dialog(FontChoice{"Times New Roman", 11, 1, 0, 0});
  QTimer::singleShot(0, [&] {
    ASSERT_TRUE(dialog.fonts().isVisible());
    QWidget* inner = dialog.fonts().focusWidget();
    QTest::keyClick(inner != nullptr ? inner : &dialog.fonts(), Qt::Key_Escape);
  });
  closeLate(dialog);
  EXPECT_EQ(dialog.exec(), QDialog::Rejected);
}

// Enter confirms the whole dialog wherever the focus is: in the family and style lists, which
// take Enter for the embedded part alone, and in its boxes, where the embedded part swallows it.
TEST(FontEffectsDialogTest, EnterConfirmsFromEveryPart) {
  for (const char* part : {"", "QListView", "QLineEdit"}) {
    SCOPED_TRACE(part);
    FontEffectsDialog dialog(FontChoice{"Times New Roman", 11, 1, 0, 0});
    QTimer::singleShot(0, [&] {
      QWidget* target = &dialog;
      if (*part != '\0')
        for (QWidget* w : dialog.fonts().findChildren<QWidget*>())
          if (w->inherits(part) && w->isVisibleTo(&dialog)) {
            target = w;
            break;
          }
      QTest::keyClick(target, Qt::Key_Return);
    });
    closeLate(dialog);
    EXPECT_EQ(dialog.exec(), QDialog::Accepted);
  }
}

// A message box shows its text and title as they stand: a caption row or a file name holding
// markup is not rendered (no image fetched, no link), and a "[*]" in the title stays.
TEST(QtDialogsTest, AMessageBoxShowsPlainText) {
  const std::string text = "Error read file: <img src=\"x.png\"><a href=\"http://x\">list.dat</a>";
  const std::string title = "[*]Error [*][*] <b>[*]</b>";
  QString shown;
  QString shownTitle;
  Qt::TextFormat format = Qt::AutoText;
  QTimer::singleShot(0, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box != nullptr) {
      shown = box->text();
      shownTitle = box->windowHandle()->title();
      format = box->textFormat();
      box->accept();
    }
  });
  QtDialogs().messageBox(title, text);
  EXPECT_EQ(shown.toStdString(), text);
  EXPECT_EQ(shownTitle.toStdString(), title);
  EXPECT_EQ(format, Qt::PlainText);
}

TEST(QtDialogsTest, FileFiltersArePairsOfDescriptionAndPattern) {
  EXPECT_EQ(toNameFilters("*.lng|*.lng"), QStringList{QStringLiteral("*.lng (*.lng)")});
  EXPECT_EQ(
      toNameFilters("Language files|*.lng|All files|*"),
      (QStringList{QStringLiteral("Language files (*.lng)"), QStringLiteral("All files (*)")}));
  EXPECT_TRUE(toNameFilters("").isEmpty());
}

// The open dialog starts in the folder it is given and offers the given folders in its side bar
// after its usual places; it answers the chosen file's full path and leaves the working
// directory alone.
TEST(QtDialogsTest, TheOpenDialogStartsInItsFolderAndOffersTheSideBarFolders) {
  const QString before = QDir::currentPath();
  QTemporaryDir work;
  QTemporaryDir shippedFolder;
  ASSERT_TRUE(QDir::setCurrent(work.path()));
  QFile language(QStringLiteral("english.lng"));
  ASSERT_TRUE(language.open(QIODevice::WriteOnly));
  language.close();
  const QString here = QDir::currentPath();
  const QString shipped = shippedFolder.path();
  for (const bool choose : {false, true}) {
    QList<QUrl> places;
    QString folder;
    QTimer::singleShot(0, [&] {
      auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
      if (dialog == nullptr)
        return;
      places = dialog->sidebarUrls();
      folder = dialog->directory().absolutePath();
      if (choose) {
        dialog->selectFile(QStringLiteral("english.lng"));
        static_cast<QDialog*>(dialog)->accept();  // as its Open button does
      } else {
        dialog->reject();
      }
    });
    const auto chosen = QtDialogs().openFile("*.lng|*.lng", ".", {shipped.toStdString(), ""});
    EXPECT_EQ(folder, here);
    ASSERT_FALSE(places.isEmpty());
    EXPECT_EQ(places.back(), QUrl::fromLocalFile(shipped));
    EXPECT_EQ(places.count(QUrl::fromLocalFile(shipped)), 1);
    EXPECT_GE(places.size(), 2);  // the usual places stay
    EXPECT_EQ(QDir::currentPath(), here);
    if (choose)
      EXPECT_EQ(chosen, (here + QStringLiteral("/english.lng")).toStdString());
    else
      EXPECT_EQ(chosen, std::nullopt);
  }
  QDir::setCurrent(before);
}

TEST(QtAboutBoxTest, ShowsTheProductInBoldSixteenPixelsTheVersionAndADefaultOk) {
  QtAboutBox box(QStringLiteral("Driftleaf"), QStringLiteral("version 2.1"));
  box.setTitle("Über...");
  EXPECT_EQ(box.title(), "Über...");
  EXPECT_EQ(box.dialog().windowTitle(), QStringLiteral("Über..."));
  EXPECT_EQ(box.productLabel().text(), QStringLiteral("Driftleaf"));
  EXPECT_EQ(box.productLabel().font().pixelSize(), 16);
  EXPECT_TRUE(box.productLabel().font().bold());
  EXPECT_EQ(box.versionLabel().text(), QStringLiteral("version 2.1"));
  EXPECT_EQ(box.okButton().text(), QStringLiteral("OK"));
  EXPECT_TRUE(box.okButton().isDefault());

  QSize shownSize;
  QTimer::singleShot(0, [&] {
    shownSize = box.dialog().size();
    QTest::keyClick(&box.dialog(), Qt::Key_Return);  // the default button
  });
  closeLate(box.dialog());
  box.showModal();
  EXPECT_FALSE(box.dialog().isVisible());
  EXPECT_EQ(box.dialog().minimumSize(), box.dialog().maximumSize());  // fixed size
  EXPECT_EQ(shownSize, box.dialog().minimumSize());

  // The title is a caption row, shown as it stands.
  box.setTitle("About [*]...");
  QString shownTitle;
  QTimer::singleShot(0, [&] {
    shownTitle = box.dialog().windowHandle()->title();
    box.dialog().accept();
  });
  box.showModal();
  EXPECT_EQ(shownTitle, QStringLiteral("About [*]..."));
  EXPECT_EQ(box.title(), "About [*]...");
}

TEST(TrayNoticeTest, ItsButtonOpensTheMenuOnThePressAndClosingOnlyMinimizes) {
  int requests = 0;
  TrayNotice notice([&] { ++requests; });
  notice.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&notice));
  QTest::mousePress(&notice.menuButton(), Qt::LeftButton);
  EXPECT_EQ(requests, 1);
  EXPECT_FALSE(notice.menuButton().isDown());
  QTest::mouseRelease(&notice.menuButton(), Qt::LeftButton);
  EXPECT_EQ(requests, 1);
  notice.close();
  QApplication::processEvents();
  EXPECT_TRUE(notice.isVisible() || notice.isMinimized());
  EXPECT_FALSE(notice.testAttribute(Qt::WA_QuitOnClose));
}

}  // namespace
}  // namespace driftleaf
