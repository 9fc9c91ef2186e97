#include "platform/qt/QtShell.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QFileInfo>
#include <QString>
#include <QUrl>

namespace driftleaf {

void QtShell::openFile(const std::string& path) {
  // A relative path means the working directory at this moment.
  const QFileInfo file(QString::fromStdString(path));
  QDesktopServices::openUrl(QUrl::fromLocalFile(file.absoluteFilePath()));
}

void QtShell::openAddress(const std::string& address) {
  QDesktopServices::openUrl(QUrl::fromUserInput(QString::fromStdString(address)));
}

std::string QtShell::programFolder() const {
  return QCoreApplication::applicationDirPath().toStdString();
}

}  // namespace driftleaf
