#pragma once
// The window shown instead of the tray icon while the desktop has no notification area: it
// says so, plainly, once, and offers the tray menu through a button until the icon can appear.

#include <QWidget>

#include <functional>

class QPushButton;

namespace driftleaf {

class TrayNotice final : public QWidget {
 public:
  // `openMenu` runs on a press of the menu button, as a right press on the icon would.
  explicit TrayNotice(std::function<void()> openMenu);

  QPushButton& menuButton() { return *menuButton_; }

 protected:
  // Closing it only minimizes it: it is the program's one way in until the icon appears.
  void closeEvent(QCloseEvent* event) override;

 private:
  QPushButton* menuButton_ = nullptr;
};

}  // namespace driftleaf
