// The Qt platform a user's session names: a Wayland one is taken as the X11 display's (notes
// need places of their own), and with no X11 display the program says so and ends with a
// failure status, never with Qt's abort.
#include <csignal>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "E2eFixture.h"

namespace driftleaf::e2e {
namespace {

struct PlatformCase {
  const char* name;
  const char* platform;  // QT_QPA_PLATFORM
  bool display;          // DISPLAY names the desktop's X server; empty otherwise
};

class PlatformChoice : public DriftleafTest, public ::testing::WithParamInterface<PlatformCase> {};

TEST_P(PlatformChoice, AWaylandPlatformRunsOnTheX11DisplayOrEndsWithAPlainMessage) {
  writeStore({{.left = 100, .top = 100, .width = 120, .height = 40, .text = "note"}});
  std::vector<std::pair<std::string, std::string>> variables = {
      {"QT_QPA_PLATFORM", GetParam().platform}, {"WAYLAND_DISPLAY", "wayland-e2e-none"}};
  if (!GetParam().display)
    variables.emplace_back("DISPLAY", "");
  ProgramRun& run = start({}, variables);
  if (GetParam().display) {
    ASSERT_TRUE(run.waitForWindows(x(), 1, Patience)) << "the note did not show";
    run.process().signal(SIGTERM);
  }
  const auto status = run.process().waitExit(Patience);
  ASSERT_TRUE(status) << "still running";
  if (GetParam().display) {
    EXPECT_TRUE(status->cleanExit()) << status->describe();
    return;
  }
  EXPECT_TRUE(status->exited && status->code == 1) << status->describe();
  std::ifstream in(scratch() / "driftleaf-0.log");
  const std::string said{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  EXPECT_THAT(said, ::testing::HasSubstr("Driftleaf needs an X11 display"));
}

INSTANTIATE_TEST_SUITE_P(
    Platforms, PlatformChoice,
    ::testing::Values(PlatformCase{"Wayland", "wayland", true},
                      PlatformCase{"WaylandEglThenXcb", "wayland-egl;xcb", true},
                      PlatformCase{"WaylandWithoutX11", "wayland", false}),
    [](const ::testing::TestParamInfo<PlatformCase>& tested) { return tested.param.name; });

}  // namespace
}  // namespace driftleaf::e2e
