#pragma once
// A started program with its about box, as the application makes them, and the tray icon's
// right-button press with a scripted choice in the menu.

#include <memory>
#include <string>

#include "Fixture.h"
#include "app/AboutBoxController.h"

namespace driftleaf::testing {

class TrayTest : public ProgramTest {
 protected:
  void SetUp() override { startWithAbout(); }

  void startWithAbout() {
    start();
    about = std::make_unique<AboutBoxController>(platform.dialogsImpl, program.Lang);
    controller.aboutBox = about.get();
  }

  // A right-button press on the tray icon, choosing `item` in the menu (none: dismissed).
  void choose(const std::string& item) {
    platform.menusImpl.answers.push_back(item);
    platform.trayImpl.events->trayMouse(WM_RBUTTONDOWN);
  }

  fake::FakeMenus& menus() { return platform.menusImpl; }
  fake::FakeDialogs& dialogs() { return platform.dialogsImpl; }

  std::unique_ptr<AboutBoxController> about;
};

}  // namespace driftleaf::testing
