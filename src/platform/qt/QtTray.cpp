#include "platform/qt/QtTray.h"

#include <QIcon>
#include <QImageReader>
#include <QPixmap>
#include <QString>

#include "platform/qt/CallGuard.h"

namespace driftleaf {
namespace {

// Every image of an icon file (an .ico holds several sizes); a null icon when none reads.
QIcon readIcon(const QString& file) {
  QIcon icon;
  QImageReader reader(file);
  do {
    const QImage image = reader.read();
    if (image.isNull()) {
      break;
    }
    icon.addPixmap(QPixmap::fromImage(image));
  } while (reader.jumpToNextImage());
  return icon;
}

}  // namespace

QtTray::QtTray() {
  QObject::connect(&icon_, &QSystemTrayIcon::activated,
                   [this](QSystemTrayIcon::ActivationReason reason) { activated(reason); });
}

void QtTray::add(const std::string& iconFile, TrayEvents& events) {
  events_ = &events;
  QIcon image = readIcon(QString::fromStdString(iconFile));
  if (image.isNull()) {
    image = readIcon(QStringLiteral(":/driftleaf/construc.ico"));
  }
  icon_.setIcon(image);
  icon_.show();
}

void QtTray::remove() {
  icon_.hide();
  events_ = nullptr;
}

// An XEmbed tray reports the right-button press as a context request; the behaviour pops its
// own menu, so no context menu is set on the icon.
void QtTray::activated(QSystemTrayIcon::ActivationReason reason) {
  if (events_ == nullptr) {
    return;
  }
  std::uint32_t message = 0;
  switch (reason) {
    case QSystemTrayIcon::Context:
      message = WM_RBUTTONDOWN;
      break;
    case QSystemTrayIcon::Trigger:
      message = WM_LBUTTONUP;
      break;
    case QSystemTrayIcon::DoubleClick:
      message = WM_LBUTTONDBLCLK;
      break;
    default:
      return;
  }
  guarded([&] { events_->trayMouse(message); });
}

}  // namespace driftleaf
