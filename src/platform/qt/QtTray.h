#pragma once
// The notification-area icon on Qt.

#include <QSystemTrayIcon>

#include "platform/Tray.h"

namespace driftleaf {

class QtTray final : public Tray {
 public:
  QtTray();

  // The image comes from the file when it can be read, else from the built-in copy of the
  // program icon: an icon without an image would leave an invisible slot in the tray.
  void add(const std::string& iconFile, TrayEvents& events) override;
  void remove() override;

  QSystemTrayIcon& icon() { return icon_; }

 private:
  void activated(QSystemTrayIcon::ActivationReason reason);

  QSystemTrayIcon icon_;
  TrayEvents* events_ = nullptr;
};

}  // namespace driftleaf
