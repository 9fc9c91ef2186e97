/*
 * Lays out an explanatory text above one button and hands each press of that button to the
 * callback given to the constructor. A close request is refused and turned into minimizing, so the
 * window lives until its owner deletes it.
 */
#include "platform/qt/tray/TrayNotice.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace driftleaf {

TrayNotice::TrayNotice(std::function<void()> openMenu) {
  setWindowTitle(QStringLiteral("Driftleaf"));
  // Keeps this window out of the count by which Qt ends the program when the last window closes.
  setAttribute(Qt::WA_QuitOnClose, false);
  auto* text = new QLabel(
      tr("<p><b>Driftleaf is running.</b></p>"
         "<p>This desktop has no notification area (system tray), so the Driftleaf icon "
         "cannot be shown. It will appear there by itself as soon as the desktop has one "
         "(for example once a tray extension is enabled).</p>"
         "<p>Until then, use the button below: it opens the Driftleaf menu, with Add New Note, "
         "the settings for new notes, Help and Exit. Closing this window only minimizes it.</p>"),
      this);
  text->setWordWrap(true);
  text->setTextFormat(Qt::RichText);
  menuButton_ = new QPushButton(tr("Driftleaf Menu"), this);
  // The menu opens on the press, as it does on the tray icon.
  connect(menuButton_, &QPushButton::pressed, this, [this, openMenu] {
    // The button is used again after this call, so the window must outlive it:
    // QtTray::trayAppeared defers the deletion for that reason.
    openMenu();
    menuButton_->setDown(false);  // the release went to the menu
  });
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(text);
  layout->addWidget(menuButton_, 0, Qt::AlignLeft);
  setFixedWidth(420);
}

void TrayNotice::closeEvent(QCloseEvent* event) {
  event->ignore();
  showMinimized();
}

}  // namespace driftleaf
