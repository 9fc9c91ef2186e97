#include "platform/qt/QtShell.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QFileInfo>
#include <QString>
#include <QUrl>

#include "platform/posix/WorkingFolder.h"

namespace driftleaf {

void QtShell::openFile(const std::string& path) {
  // A relative path means the working directory at this moment.
  const QFileInfo file(QString::fromStdString(path));
  QDesktopServices::openUrl(QUrl::fromLocalFile(file.absoluteFilePath()));
}

// Parsed strictly, and only an http, https or ftp address with a host is handed on:
// QUrl::fromUserInput would keep a file address and make an http address of anything. The
// desktop's handler gets it as one argument of its own, never through a shell.
void QtShell::openAddress(const std::string& address) {
  const QUrl url(QString::fromUtf8(address.data(), static_cast<qsizetype>(address.size())),
                 QUrl::StrictMode);
  const QString scheme = url.scheme().toLower();
  if (!url.isValid() || url.host().isEmpty() ||
      (scheme != QLatin1String("http") && scheme != QLatin1String("https") &&
       scheme != QLatin1String("ftp")))
    return;
  QDesktopServices::openUrl(url);
}

std::string QtShell::programFolder() const {
  return QCoreApplication::applicationDirPath().toStdString();
}

std::string QtShell::shippedLanguages() const {
  const auto program = RunningProgram();
  const auto folder = program ? ShippedLanguages(*program) : std::nullopt;
  return folder ? folder->string() : std::string();
}

}  // namespace driftleaf
