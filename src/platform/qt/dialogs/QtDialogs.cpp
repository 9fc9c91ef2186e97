/*
 * Runs the program's modal dialogs on Qt and turns their outcome into plain values. The message
 * box and the choosers build their dialog on the stack, put it above the notes and run it with
 * exec; a chooser returns nullopt unless the user accepts. The About box and the alarm dialog are
 * instead created here and handed to the caller, who owns them. No state is kept between calls.
 */
#include "platform/qt/dialogs/QtDialogs.h"

#include <QColorDialog>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QString>
#include <QStringList>
#include <QUrl>

#include "platform/qt/base/Colours.h"
#include "platform/qt/base/WindowTitle.h"
#include "platform/qt/dialogs/FontEffectsDialog.h"
#include "platform/qt/dialogs/QtAboutBox.h"
#include "platform/qt/dialogs/QtAlarmDialog.h"

namespace driftleaf {

void KeepAboveNotes(QWidget& dialog) {
  // The flag has to be set before exec: changing the window flags of a widget that is already
  // shown hides it.
  dialog.setWindowFlag(Qt::WindowStaysOnTopHint, true);
}

void QtDialogs::messageBox(const std::string& title, const std::string& text) {
  QMessageBox box(QMessageBox::NoIcon, QString(), QString::fromStdString(text), QMessageBox::Ok);
  // Plain text: a caption row or an error that holds markup is shown as it stands.
  box.setTextFormat(Qt::PlainText);
  SetLiteralTitle(box, title);
  KeepAboveNotes(box);
  box.exec();
}

// A colour confirmed as it was shown comes back as the value it was shown from, so that a
// system colour stays one.
std::optional<Colour> QtDialogs::chooseColour(Colour initial) {
  QColorDialog dialog(toQColor(initial));
  KeepAboveNotes(dialog);
  if (dialog.exec() != QDialog::Accepted) {
    return std::nullopt;
  }
  if (dialog.selectedColor() == toQColor(initial))
    return initial;
  return toColourValue(dialog.selectedColor());
}

std::optional<FontChoice> QtDialogs::chooseFont(const FontChoice& initial) {
  FontEffectsDialog dialog(initial);
  KeepAboveNotes(dialog);
  if (dialog.exec() != QDialog::Accepted) {
    return std::nullopt;
  }
  return dialog.choice();
}

QStringList toNameFilters(const std::string& filter) {
  const QStringList parts = QString::fromStdString(filter).split(QLatin1Char('|'));
  QStringList filters;
  // Takes the parts in pairs: "Text|*.txt|All|*" gives "Text (*.txt)" and "All (*)". A last
  // description without a pattern is dropped.
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
    filters << parts[i] + QStringLiteral(" (") + parts[i + 1] + QLatin1Char(')');
  }
  return filters;
}

void AddSideBarFolders(QFileDialog& dialog, const std::vector<std::string>& folders) {
  QList<QUrl> places = dialog.sidebarUrls();
  for (const std::string& folder : folders) {
    const QUrl place = QUrl::fromLocalFile(QString::fromStdString(folder));
    // The list grows as the loop runs, so a folder named twice is added once. The URLs are
    // compared as spelled: /a and /a/ count as two places.
    if (!folder.empty() && !places.contains(place))
      places << place;
  }
  dialog.setSidebarUrls(places);
}

std::optional<std::string> QtDialogs::openFile(const std::string& filter,
                                               const std::string& startFolder,
                                               const std::vector<std::string>& sideBar) {
  // The dialog leaves the working directory alone: the store and the help pages are found
  // through it.
  QFileDialog dialog(nullptr, QString(), QDir(QString::fromStdString(startFolder)).absolutePath());
  dialog.setFileMode(QFileDialog::ExistingFile);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setNameFilters(toNameFilters(filter));
  AddSideBarFolders(dialog, sideBar);
  KeepAboveNotes(dialog);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
    return std::nullopt;
  }
  // ExistingFile mode allows a single selection, so the first entry is the whole answer.
  return QFileInfo(dialog.selectedFiles().constFirst()).absoluteFilePath().toStdString();
}

std::unique_ptr<AboutBox> QtDialogs::createAboutBox(const std::string& product,
                                                    const std::string& version) {
  return std::make_unique<QtAboutBox>(QString::fromStdString(product),
                                      QString::fromStdString(version));
}

std::unique_ptr<AlarmDialog> QtDialogs::createAlarmDialog(AlarmDialogEvents& events) {
  // The dialog holds its events by reference, so they must outlive it.
  return std::make_unique<QtAlarmDialog>(events);
}

}  // namespace driftleaf
