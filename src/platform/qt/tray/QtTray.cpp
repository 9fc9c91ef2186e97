#include "platform/qt/tray/QtTray.h"

#include <QIcon>
#include <QImageReader>
#include <QMetaObject>
#include <QPixmap>
#include <QString>

#include "platform/qt/base/CallGuard.h"
#include "platform/qt/tray/TrayNotice.h"
#include "platform/qt/tray/TrayWatch.h"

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

QtTray::~QtTray() = default;

void QtTray::add(const std::string& iconFile, TrayEvents& events) {
  events_ = &events;
  QIcon image = readIcon(QString::fromStdString(iconFile));
  if (image.isNull()) {
    image = readIcon(QStringLiteral(":/driftleaf/construc.ico"));
  }
  icon_.setIcon(image);
  // Without a notification area Qt keeps the icon waiting and docks it as soon as a tray
  // announces itself; the notice tells the user meanwhile how to reach the program.
  icon_.show();
  if (!QSystemTrayIcon::isSystemTrayAvailable()) {
    notice_ = std::make_unique<TrayNotice>([this] { report(WM_RBUTTONDOWN); });
    notice_->setWindowIcon(image);
    notice_->show();
    watch_ = std::make_unique<TrayWatch>([this] { trayAppeared(); });
  }
}

void QtTray::remove() {
  icon_.hide();
  watch_.reset();
  notice_.reset();
  events_ = nullptr;
}

void QtTray::trayAppeared() {
  if (!QSystemTrayIcon::isSystemTrayAvailable()) {
    return;
  }
  // Deleted from the loop, not here: a menu opened from its button may still be running.
  if (notice_ != nullptr) {
    notice_->hide();
    notice_.release()->deleteLater();
  }
  watch_.reset();
}

// The activation reasons as mouse messages. With XEmbed, Qt reports the left and the right
// button on their press (Trigger, Context) and a left double click; releases and moves are not
// reported. With StatusNotifierItem the tray host calls Activate (Trigger) and ContextMenu
// (Context) when it decides; Context is the request for the menu either way, so it stands for
// the right-button press. The report waits for the event loop: a host's D-Bus call is answered
// at once instead of when the menu it opens closes.
void QtTray::activated(QSystemTrayIcon::ActivationReason reason) {
  std::uint32_t message = 0;
  switch (reason) {
    case QSystemTrayIcon::Context:
      message = WM_RBUTTONDOWN;
      break;
    case QSystemTrayIcon::Trigger:
      message = WM_LBUTTONDOWN;
      break;
    case QSystemTrayIcon::DoubleClick:
      message = WM_LBUTTONDBLCLK;
      break;
    default:
      return;
  }
  QMetaObject::invokeMethod(
      &icon_, [this, message] { report(message); }, Qt::QueuedConnection);
}

void QtTray::report(std::uint32_t message) {
  if (events_ == nullptr) {
    return;
  }
  guarded([&] { events_->trayMouse(message); });
}

}  // namespace driftleaf
