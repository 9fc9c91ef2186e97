// The installed program, started as a desktop's menu starts it: the Exec line of the installed
// desktop entry, run from the home folder. It opens the store in the user's data folder and
// shows the installed icon file in the tray; started again from another folder, it opens the
// same store.

#include <X11/keysym.h>

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "E2eFixture.h"
#include "IconFile.h"
#include "StoreDesk.h"
#include "harness/FolderWatch.h"
#include "harness/Input.h"
#include "harness/SecondUser.h"
#include "harness/XRequests.h"
#include "harness/XWindows.h"

namespace driftleaf::e2e {
namespace {

namespace fs = std::filesystem;

// The arguments of a desktop entry's Exec value: the string value's escapes undone, then
// split at blanks outside double quotes, in which a backslash keeps the next character.
std::vector<std::string> ExecArguments(const std::string& value) {
  std::string unescaped;
  for (std::size_t i = 0; i < value.size(); ++i) {
    if (value[i] == '\\' && i + 1 < value.size() && value[i + 1] == '\\') {
      unescaped += '\\';
      ++i;
    } else {
      unescaped += value[i];
    }
  }
  std::vector<std::string> args;
  std::string arg;
  bool quoted = false;
  bool any = false;
  for (std::size_t i = 0; i < unescaped.size(); ++i) {
    const char c = unescaped[i];
    if (quoted && c == '\\' && i + 1 < unescaped.size()) {
      arg += unescaped[++i];
    } else if (c == '"') {
      quoted = !quoted;
      any = true;
    } else if (c == ' ' && !quoted) {
      if (any || !arg.empty())
        args.push_back(arg);
      arg.clear();
      any = false;
    } else {
      arg += c;
    }
  }
  if (any || !arg.empty())
    args.push_back(arg);
  return args;
}

std::string ExecValue(const fs::path& entry) {
  std::ifstream in(entry);
  std::string line;
  while (std::getline(in, line))
    if (line.starts_with("Exec="))
      return line.substr(5);
  return {};
}

std::string Text(const fs::path& file) {
  std::ifstream in(file);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class InstalledProgram : public StoreDeskTest {
 protected:
  void SetUp() override {
    StoreDeskTest::SetUp();
    prefix_ = scratch() / "prefix";
    ChildSpec install;
    install.argv = {"cmake", "--install", DRIFTLEAF_BUILD_DIR, "--prefix", prefix_.string()};
    install.env = InheritedEnvironment();
    install.output = scratch() / "install.log";
    Child child = Child::Spawn(install);
    const auto status = child.waitExit(Patience);
    ASSERT_TRUE(status && status->cleanExit()) << Text(install.output);
  }

  fs::path dataFolder() const { return folders().home / ".local/share/driftleaf"; }

  // Starts the Exec line of the installed desktop entry in `folder`.
  ProgramRun& startFromEntry(const fs::path& folder) {
    const std::vector<std::string> args =
        ExecArguments(ExecValue(prefix_ / "share/applications/driftleaf.desktop"));
    EXPECT_EQ(args, std::vector<std::string>{(prefix_ / "bin/driftleaf").string()});
    ProgramFolders where = folders();
    where.work = folder;
    const fs::path log = scratch() / ("installed-" + std::to_string(runs_.size()) + ".log");
    runs_.push_back(std::make_unique<ProgramRun>(args, where, session().display(), log));
    logs_.push_back(log);
    return *runs_.back();
  }

  std::string output() const {
    std::string text;
    for (const fs::path& log : logs_)
      text += log.string() + ":\n" + Text(log) + "\n";
    return text;
  }

  fs::path prefix_;
  std::vector<std::unique_ptr<ProgramRun>> runs_;
  std::vector<fs::path> logs_;
};

TEST_F(InstalledProgram, TheMenusExecLineOpensTheDataFoldersStoreWithTheInstalledIconTwice) {
  constexpr std::uint32_t Red = 0xFF0000;
  WriteBytes(prefix_ / "share/driftleaf/construc.ico", SolidIcon(Red));
  const std::vector<StoredNote> notes = {
      {.left = 100, .top = 100, .width = 160, .height = 40, .text = "first"},
      {.left = 400, .top = 120, .width = 160, .height = 40, .text = "second"},
  };
  WriteStore(dataFolder() / "Data" / LoginName(), {}, notes);

  // From the home folder, as the menu starts it; then from another folder while another
  // program's window is active, as a terminal would.
  std::optional<ForeignWindow> other;
  for (const fs::path& folder : {folders().home, folders().work}) {
    SCOPED_TRACE("started in " + folder.string());
    if (folder == folders().work) {
      other.emplace(session().display(), Rect{700, 300, 300, 200}, 0x808080);
      ASSERT_TRUE(other->waitViewable(x(), Patience));
    }
    ProgramRun& run = startFromEntry(folder);
    ASSERT_TRUE(run.waitForWindows(x(), notes.size(), Patience))
        << "note windows: " << run.windows(x()).size() << "\n"
        << output();

    std::optional<Window> icon;
    ASSERT_TRUE(PollUntil(
        [&] {
          icon = FindTrayIcon(x(), run.pid());
          return icon && Viewable(x(), *icon);
        },
        Patience))
        << "no tray icon\n"
        << output();
    const auto place = RootGeometry(x(), *icon);
    ASSERT_TRUE(place);
    auto redShare = [&] {
      const Capture pixels(x(), *place);
      return pixels.count(Red) * 1.0 / (pixels.area().width * pixels.area().height);
    };
    EXPECT_TRUE(PollUntil([&] { return redShare() > 0.5; }, Patience))
        << "red share of the icon: " << redShare();

    run.process().signal(SIGTERM);
    const auto status = run.process().waitExit(Patience);
    ASSERT_TRUE(status && status->cleanExit()) << output();
  }

  // The notes stayed in the data folder, which now offers the installed files; neither
  // starting folder got a store.
  EXPECT_EQ(ReadStore(dataFolder() / "Data" / LoginName()), CanonicalStore({}, notes));
  EXPECT_FALSE(fs::exists(folders().home / "Data"));
  EXPECT_FALSE(fs::exists(folders().work / "Data"));
  for (const char* name : {"help", "construc.ico", "english.lng"}) {
    EXPECT_EQ(fs::read_symlink(dataFolder() / name), prefix_ / "share/driftleaf" / name) << name;
  }
}

// The data folder planted by another user, as a link to a folder of theirs or as their own
// open folder, holding a language file of theirs: the installed copy says so in a box and ends,
// writes nothing there and reads nothing of theirs. (Their own folder needs root to hand it
// over; without root only the link is tried, to a folder every user may write.)
TEST_F(InstalledProgram, ADataFolderThatIsALinkOrAnotherUsersIsRefusedAndNothingIsWritten) {
  const std::optional<OtherUser> other = SecondUser();
  const fs::path theirs = scratch() / "theirs";
  struct Case {
    const char* what;
    bool link;
  };
  std::vector<Case> cases = {{"a link to their folder", true}};
  if (other)
    cases.push_back({"their folder", false});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(theirs);
    fs::remove_all(dataFolder());
    fs::create_directories(dataFolder().parent_path());
    const fs::path planted = c.link ? theirs : dataFolder();
    fs::create_directories(planted);
    fs::permissions(planted, fs::perms::all);
    WriteBytes(planted / "english.lng", "2=THEIR CAPTION\r\n");
    if (c.link)
      fs::create_directory_symlink(theirs, dataFolder());
    if (other) {
      other->own(planted);
      other->own(planted / "english.lng");
      if (c.link)
        other->own(dataFolder());
    }
    FolderWatch watch(planted);
    ProgramRun& run = startFromEntry(folders().home);
    // The program's only window: it ends when the box is answered.
    const Window box = awaitBox(run, "Driftleaf");
    ASSERT_NE(box, None) << output();
    ASSERT_TRUE(PollUntil(
        [&] {
          if (ActiveWindow(x()) == box)
            return true;
          if (const std::optional<Rect> place = RootGeometry(x(), box))
            Click(x(), place->x + 8, place->y + place->height / 2);
          return false;
        },
        Patience));
    TapKey(x(), XK_Return);
    const auto status = run.process().waitExit(Patience);
    ASSERT_TRUE(status) << "still running\n" << output();
    EXPECT_TRUE(status->exited && status->code == 1) << status->describe();
    EXPECT_NE(
        output().find("Cannot use " + dataFolder().string() + ": " +
                      (c.link ? "it is a symbolic link" : "the folder belongs to another user")),
        std::string::npos)
        << output();
    EXPECT_THAT(watch.changes(), ::testing::IsEmpty());
    EXPECT_EQ(std::distance(fs::directory_iterator(planted), {}), 1);
    EXPECT_FALSE(fs::exists(folders().home / "Data"));
  }
}

// `--autostart on` with links planted in the autostart folder (as the name of the file written
// beside the entry, and as the entry itself): neither is written through, the entry becomes a
// file of its own that starts the installed program, and `off` removes it.
TEST_F(InstalledProgram, AutostartWritesNoLinkThrough) {
  const fs::path autostart = folders().home / ".config/autostart";
  const fs::path entry = autostart / "driftleaf.desktop";
  const fs::path theirs = scratch() / "their-file";
  const auto autostartSwitch = [&](const char* state) {
    ChildSpec launch;
    launch.argv = {(prefix_ / "bin/driftleaf").string(), "--autostart", state};
    launch.env = folders().environment(session().display());
    launch.output = scratch() / "autostart.log";
    Child child = Child::Spawn(launch);
    const auto status = child.waitExit(Patience);
    EXPECT_TRUE(status && status->cleanExit()) << Text(launch.output);
  };
  for (const char* planted : {".driftleaf.desktop.new", "driftleaf.desktop"}) {
    SCOPED_TRACE(planted);
    fs::remove_all(autostart);
    fs::create_directories(autostart);
    WriteBytes(theirs, "their bytes");
    fs::create_symlink(theirs, autostart / planted);
    autostartSwitch("on");
    EXPECT_EQ(Text(theirs), "their bytes");
    ASSERT_TRUE(fs::is_regular_file(fs::symlink_status(entry)));
    EXPECT_EQ(ExecArguments(ExecValue(entry)),
              std::vector<std::string>{(prefix_ / "bin/driftleaf").string()});
    autostartSwitch("off");
    EXPECT_FALSE(fs::exists(fs::symlink_status(entry)));
    EXPECT_EQ(Text(theirs), "their bytes");
  }
}

}  // namespace
}  // namespace driftleaf::e2e
