/*
 * Converts between the program's plain types and Qt's to put dialogs on the screen. The message,
 * colour, font and file dialogs live on the stack and block in exec(), whose nested event loop
 * keeps delivering timers and events, so other code can run before the call returns. The about box
 * and the alarm dialog are only constructed here and handed to the caller, who owns them.
 */
#include "platform/qt/QtDialogs.h"

#include <QColorDialog>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QString>
#include <QStringList>

#include "platform/qt/Colours.h"
#include "platform/qt/QtAboutBox.h"
#include "platform/qt/QtAlarmDialog.h"
#include "platform/qt/QtFontDialog.h"

namespace driftleaf {

void QtDialogs::messageBox(const std::string& title, const std::string& text) {
  QMessageBox box(QMessageBox::NoIcon, QString::fromStdString(title), QString::fromStdString(text),
                  QMessageBox::Ok);
  box.exec();
}

// Cancelling gives nullopt, which keeps it distinct from accepting the initial colour unchanged.
std::optional<Colour> QtDialogs::chooseColour(Colour initial) {
  QColorDialog dialog(toQColor(initial));
  if (dialog.exec() != QDialog::Accepted) {
    return std::nullopt;
  }
  return toColourValue(dialog.selectedColor());
}

std::optional<FontChoice> QtDialogs::chooseFont(const FontChoice& initial) {
  QtFontDialog dialog(initial);
  if (dialog.exec() != QDialog::Accepted) {
    return std::nullopt;
  }
  return dialog.choice();
}

// Takes label and pattern in pairs: "Text|*.txt|All|*" becomes "Text (*.txt)" and "All (*)". The
// bound i + 1 drops a last label without a pattern, so text with no '|' yields no filters.
QStringList toNameFilters(const std::string& filter) {
  const QStringList parts = QString::fromStdString(filter).split(QLatin1Char('|'));
  QStringList filters;
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
    filters << parts[i] + QStringLiteral(" (") + parts[i + 1] + QLatin1Char(')');
  }
  return filters;
}

std::optional<std::string> QtDialogs::openFile(const std::string& filter,
                                               const std::string& startFolder) {
  // The dialog leaves the working directory alone: the store and the help pages are found
  // through it.
  QFileDialog dialog(nullptr, QString(), QDir(QString::fromStdString(startFolder)).absolutePath());
  dialog.setFileMode(QFileDialog::ExistingFile);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setNameFilters(toNameFilters(filter));
  // The emptiness test protects constFirst() below, which needs at least one element.
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
    return std::nullopt;
  }
  return QFileInfo(dialog.selectedFiles().constFirst()).absoluteFilePath().toStdString();
}

std::unique_ptr<AboutBox> QtDialogs::createAboutBox(const std::string& product,
                                                    const std::string& version) {
  return std::make_unique<QtAboutBox>(QString::fromStdString(product),
                                      QString::fromStdString(version));
}

std::unique_ptr<AlarmDialog> QtDialogs::createAlarmDialog(AlarmDialogEvents& events) {
  return std::make_unique<QtAlarmDialog>(events);
}

}  // namespace driftleaf
