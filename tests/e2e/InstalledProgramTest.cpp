// The installed program, started as a desktop's menu starts it: the Exec line of the installed
// desktop entry, run from the home folder. It opens the store in the user's data folder and
// shows the installed icon file in the tray; started again from another folder, it opens the
// same store.

#include <csignal>
#include <fstream>
#include <iterator>

#include "E2eFixture.h"
#include "IconFile.h"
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

class InstalledProgram : public DriftleafTest {
 protected:
  void SetUp() override {
    DriftleafTest::SetUp();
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

}  // namespace
}  // namespace driftleaf::e2e
