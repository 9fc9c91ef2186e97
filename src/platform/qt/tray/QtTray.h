#pragma once
// The notification-area icon on Qt.
//
// Qt shows it through one of two protocols, chosen once when the program starts: the
// StatusNotifierItem protocol over D-Bus when a StatusNotifierWatcher with a host is on the
// session bus, else the XEmbed system tray. With XEmbed the icon is our own small window inside
// the tray and the program sees the button presses themselves; with StatusNotifierItem the tray
// draws the icon and only asks the program to show its menu (docs/tray.md tells the details).
// Either way the icon's requests reach the behaviour as mouse messages. Until a notification
// area exists, a notice window stands in for the icon.

#include <QSystemTrayIcon>

#include <memory>

#include "platform/Tray.h"

namespace driftleaf {

class TrayNotice;
class TrayWatch;

class QtTray final : public Tray {
 public:
  QtTray();
  ~QtTray() override;
  QtTray(const QtTray&) = delete;
  QtTray& operator=(const QtTray&) = delete;

  // The image comes from the file when it can be read, else from the built-in copy of the
  // program icon: an icon without an image would leave an invisible slot in the tray.
  void add(const std::string& iconFile, TrayEvents& events) override;
  void remove() override;

  QSystemTrayIcon& icon() { return icon_; }
  // The stand-in window while there is no notification area; null otherwise.
  TrayNotice* notice() { return notice_.get(); }

 private:
  void activated(QSystemTrayIcon::ActivationReason reason);
  void report(std::uint32_t message);
  void trayAppeared();

  QSystemTrayIcon icon_;
  TrayEvents* events_ = nullptr;
  std::unique_ptr<TrayNotice> notice_;
  std::unique_ptr<TrayWatch> watch_;
};

}  // namespace driftleaf
