// A desktop with no notification area when the program starts: a notice says how to reach
// the program, and the icon docks as soon as a tray appears, taking the notice's place.

#include <X11/keysym.h>

#include "E2eFixture.h"
#include "TrayInput.h"
#include "harness/Input.h"
#include "harness/XRequests.h"

namespace driftleaf::e2e {
namespace {

class TrayAbsent : public DriftleafTest {};

TEST_F(TrayAbsent, ANoticeShowsUntilATrayAppearsAndThenTheIconDocksAndOpensTheMenu) {
  // Take the tray from the window manager and give it up: no tray is left on the screen.
  StandInTray tray(session().display(), {600, 400, 26, 26});
  tray.start();
  tray.stop();
  const Atom selection = x().atom("_NET_SYSTEM_TRAY_S0");
  ASSERT_TRUE(
      PollUntil([&] { return XGetSelectionOwner(x().get(), selection) == None; }, Patience));

  ProgramRun& run = start();
  std::optional<Window> notice;
  ASSERT_TRUE(PollUntil(
      [&] { return (notice = FindClientTitled(x(), run.pid(), "Driftleaf")).has_value(); },
      Patience))
      << "no notice without a tray";
  ASSERT_TRUE(Ping(x(), *notice, Patience));
  const auto shot = std::filesystem::path(DRIFTLEAF_E2E_FAILURES).parent_path() / "e2e-shots" /
                    "TrayAbsentNotice.png";
  session().saveScreenshot(shot);
  EXPECT_EQ(ClientsOf(x(), run.pid()).size(), 1u);  // the notice alone

  tray.start();
  const std::optional<Window> icon = tray.waitAndDock(Patience);
  ASSERT_TRUE(icon) << "the icon did not ask to dock in the new tray";
  EXPECT_EQ(WindowPid(x(), *icon), run.pid());
  EXPECT_TRUE(PollUntil([&] { return !FindClientTitled(x(), run.pid(), "Driftleaf"); }, Patience))
      << "the notice stayed after the icon docked";

  ASSERT_TRUE(Ping(x(), *icon, Patience));
  MovePointer(x(), 600 + 12, 400 + 12);
  PressButton(x(), 3);
  EXPECT_TRUE(PollUntil([&] { return FindPopupMenu(x(), run.pid()).has_value(); }, Patience))
      << "a right press on the docked icon opened no menu";
  ReleaseButton(x(), 3);
  TapKey(x(), XK_Escape);
  EXPECT_TRUE(run.process().running());
}

}  // namespace
}  // namespace driftleaf::e2e
