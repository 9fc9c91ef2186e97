// One application object for every Qt-mapping test, on a private X server (Xvfb on a display
// it picks itself) with no window manager: the note windows are the program's own X windows
// there, as on every user's desktop. The server goes with the process.

#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>

#include <gtest/gtest.h>

#include "harness/Child.h"
#include "harness/XSession.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  if (GTEST_FLAG_GET(list_tests)) {
    return RUN_ALL_TESTS();  // listing needs no display
  }
  driftleaf::e2e::Child server;
  std::string display;
  try {
    display = driftleaf::e2e::StartXvfb("1280x800x24", {}, server);
  } catch (const std::exception& failure) {
    std::fprintf(stderr, "The Qt-mapping tests need Xvfb (scripts/setup.sh installs it): %s\n",
                 failure.what());
    return 1;
  }
  ::setenv("DISPLAY", display.c_str(), 1);
  ::setenv("QT_QPA_PLATFORM", "xcb", 1);
  // No session bus: Qt would start a stray dbus-daemon that outlives the tests.
  ::setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent", 1);
  ::unsetenv("SESSION_MANAGER");
  int result = 0;
  {
    QApplication app(argc, argv);
    result = RUN_ALL_TESTS();
  }
  return result;
}
