// Start-up without a store, the tray icon, the single-instance rule, and the files of the
// toolkit's options.
#include <sys/stat.h>

#include <csignal>
#include <fstream>
#include <iterator>
#include <set>

#include "E2eFixture.h"
#include "IconFile.h"
#include "harness/FolderWatch.h"
#include "harness/RootActivity.h"
#include "harness/XRequests.h"
#include "harness/XWindows.h"

namespace driftleaf::e2e {
namespace {

using ::testing::HasSubstr;
using ::testing::IsEmpty;

std::optional<Window> waitForTrayIcon(const XConnection& x, pid_t pid) {
  std::optional<Window> icon;
  PollUntil(
      [&] {
        icon = FindTrayIcon(x, pid);
        return icon && Viewable(x, *icon);
      },
      Patience);
  return icon;
}

class Lifecycle : public DriftleafTest {};

TEST_F(Lifecycle, WithoutAStoreOnlyTheTrayIconAppearsAndNothingIsWrittenUntilTheSessionEnds) {
  ProgramRun& run = start();
  const auto icon = waitForTrayIcon(x(), run.pid());
  ASSERT_TRUE(icon) << "no tray icon";
  // The icon answers a ping from the running event loop, so start-up is over by then: anything
  // it wrote would be there.
  ASSERT_TRUE(Ping(x(), *icon, Patience));
  EXPECT_THAT(run.windows(x()), IsEmpty());
  EXPECT_THAT(ReadFolder(folders().work), IsEmpty());

  // The end of the session writes the store: the header alone, no note.
  run.process().signal(SIGTERM);
  const auto status = run.process().waitExit(Patience);
  ASSERT_TRUE(status) << "still running after SIGTERM";
  EXPECT_TRUE(status->cleanExit()) << status->describe();
  EXPECT_EQ(ReadStore(folders().store()), CanonicalStore({}, {}));
}

struct IconCase {
  const char* name;
  bool iconFile;  // a solid red construc.ico lies in the working folder
};

class TrayIcon : public DriftleafTest, public ::testing::WithParamInterface<IconCase> {};

TEST_P(TrayIcon, IsDockedInTheTrayAndShowsTheIconFileOrTheBuiltInImage) {
  constexpr std::uint32_t Red = 0xFF0000;
  if (GetParam().iconFile) {
    WriteBytes(folders().work / "construc.ico", SolidIcon(Red));
  }
  ProgramRun& run = start();
  const auto icon = waitForTrayIcon(x(), run.pid());
  ASSERT_TRUE(icon) << "no tray icon";
  const auto frame = FrameGeometry(x(), *icon);
  const auto place = RootGeometry(x(), *icon);
  ASSERT_TRUE(frame && place);
  // Docked: the icon lives inside the window manager's task bar, not as a window of its own.
  EXPECT_NE(*frame, *place) << "the icon is a top-level window";
  EXPECT_GE(place->width, 8);
  EXPECT_GE(place->height, 8);

  auto redShare = [&] {
    const Capture pixels(x(), *place);
    return pixels.count(Red) * 1.0 / (pixels.area().width * pixels.area().height);
  };
  auto distinctColours = [&] {
    const Capture pixels(x(), *place);
    std::set<std::uint32_t> colours;
    for (int row = place->y; row < place->y + place->height; ++row) {
      for (int column = place->x; column < place->x + place->width; ++column) {
        colours.insert(pixels.at(column, row).value_or(0));
      }
    }
    return colours.size();
  };
  if (GetParam().iconFile) {
    EXPECT_TRUE(PollUntil([&] { return redShare() > 0.5; }, Patience))
        << "red share of the icon: " << redShare();
  } else {
    // The built-in image: something is drawn, not an empty slot of one colour.
    EXPECT_TRUE(PollUntil([&] { return distinctColours() > 2; }, Patience))
        << "colours in the icon: " << distinctColours();
    EXPECT_LT(redShare(), 0.5);
  }
}

INSTANTIATE_TEST_SUITE_P(IconFile, TrayIcon,
                         ::testing::Values(IconCase{"FromConstrucIco", true},
                                           IconCase{"BuiltIn", false}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(Lifecycle, SecondCopyEndsAtOnceWithoutAWindowAndLeavesTheStoreAlone) {
  writeStore({
      {.left = 100, .top = 100, .width = 160, .height = 40, .text = "first"},
      {.left = 300,
       .top = 100,
       .width = 160,
       .height = 40,
       .text = "second",
       .zOrder = TopmostZOrder},
  });
  ProgramRun& first = start();
  ASSERT_TRUE(first.waitForWindows(x(), 2, Patience));
  ASSERT_TRUE(waitForTrayIcon(x(), first.pid()));
  const std::vector<Window> firstWindows = first.windows(x());
  // As the first copy left it: its store lock included.
  const FolderContents before = ReadFolder(folders().store());

  FolderWatch storeWatch(folders().store());
  RootActivity desktop(session().display());
  ProgramRun& second = start();
  const auto status = second.process().waitExit(Patience);
  ASSERT_TRUE(status) << "the second copy is still running";
  EXPECT_TRUE(status->cleanExit()) << status->describe();
  EXPECT_THAT(desktop.appearances(), IsEmpty()) << "the second copy showed a window";
  EXPECT_THAT(storeWatch.changes(), IsEmpty());
  EXPECT_EQ(ReadFolder(folders().store()), before);
  // The first copy goes on as it was.
  EXPECT_TRUE(first.process().running());
  EXPECT_EQ(first.windows(x()), firstWindows);
  for (Window w : firstWindows) {
    EXPECT_TRUE(Ping(x(), w, Patience));
  }
}

// A style sheet or an icon that an option names is read by Qt as it starts: a FIFO there would
// hold the start for ever, a device would be read until memory runs out. Such a file is refused
// before Qt is given it: the program says why on the terminal and ends with status 2, showing
// no window and writing nothing. A style sheet that is a small file passes.
TEST_F(Lifecycle, AToolkitOptionNamingAFifoOrADeviceEndsTheStartWithItsReason) {
  const std::filesystem::path fifo = scratch() / "sheet";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const struct {
    std::vector<std::string> options;
    std::string file;
  } refused[] = {
      {{"-stylesheet=" + fifo.string()}, fifo.string()},
      {{"--stylesheet", fifo.string()}, fifo.string()},
      {{"-qwindowicon", fifo.string()}, fifo.string()},
      {{"--stylesheet", "/dev/null"}, "/dev/null"},
  };
  RootActivity desktop(session().display());
  int runs = 0;
  for (const auto& c : refused) {
    std::vector<std::string> argv = {DRIFTLEAF_BINARY};
    argv.insert(argv.end(), c.options.begin(), c.options.end());
    const auto log = scratch() / ("refused-" + std::to_string(runs++) + ".log");
    ProgramRun run(argv, folders(), session().display(), log);
    const auto status = run.process().waitExit(Patience);
    ASSERT_TRUE(status) << c.options.front() << ": still starting";
    EXPECT_TRUE(status->exited && status->code == 2) << status->describe();
    std::ifstream in(log);
    const std::string said{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    EXPECT_THAT(said, HasSubstr("driftleaf: cannot read " + c.file + " for '"));
    EXPECT_THAT(said, HasSubstr("': it is not a regular file"));
  }
  EXPECT_THAT(desktop.appearances(), IsEmpty()) << "a refused start showed a window";
  EXPECT_THAT(ReadFolder(folders().work), IsEmpty());

  const std::filesystem::path sheet = scratch() / "small.qss";
  std::ofstream(sheet) << "QDialog { background: #FFFFE0; }\n";
  ProgramRun run({DRIFTLEAF_BINARY, "-stylesheet", sheet.string()}, folders(), session().display(),
                 scratch() / "sheet.log");
  EXPECT_TRUE(waitForTrayIcon(x(), run.pid())) << "a small style sheet stopped the start";
}

TEST_F(Lifecycle, ALockLeftByAKilledCopyDoesNotBlockTheNextStart) {
  writeStore({{.left = 100, .top = 100, .width = 160, .height = 40, .text = "survivor"}});
  ProgramRun& killed = start();
  ASSERT_TRUE(killed.waitForWindows(x(), 1, Patience));
  killed.process().signal(SIGKILL);
  ASSERT_TRUE(killed.process().waitExit(Patience));

  ProgramRun& next = start();
  EXPECT_TRUE(next.waitForWindows(x(), 1, Patience));
  EXPECT_TRUE(next.process().running());
}

}  // namespace
}  // namespace driftleaf::e2e
