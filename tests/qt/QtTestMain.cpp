// One application object for every Qt-mapping test, on a private X server (Xvfb on a display
// it picks itself) with no window manager: the note windows are the program's own X windows
// there, as on every user's desktop. The server goes with the process.

#include <QApplication>

#include <cstdio>
#include <exception>

#include <gtest/gtest.h>

#include "harness/Child.h"
#include "harness/XSession.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  if (GTEST_FLAG_GET(list_tests)) {
    return RUN_ALL_TESTS();  // listing needs no display
  }
  driftleaf::e2e::Child server;
  try {
    driftleaf::e2e::StartXvfbForQt("1280x800x24", server);
  } catch (const std::exception& failure) {
    std::fprintf(stderr, "The Qt-mapping tests need Xvfb (scripts/setup.sh installs it): %s\n",
                 failure.what());
    return 1;
  }
  int result = 0;
  {
    QApplication app(argc, argv);
    result = RUN_ALL_TESTS();
  }
  return result;
}
