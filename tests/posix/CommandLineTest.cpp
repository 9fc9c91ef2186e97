// The program's own options, and the toolkit's that pass through once the files they name are
// found fit to be read.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <regex>

#include "platform/posix/CommandLine.h"
#include "storage/StoreOnDisk.h"

namespace driftleaf {
namespace {

namespace fs = std::filesystem;
using testing::TempFolder;

// Runs argument lists through ParseCommandLine and compares the chosen action and the error text,
// then checks the texts for help and version. The parser reads the whole line before it answers,
// so an error anywhere wins over good options. Options of the toolkit are recognised but lead to
// no action of their own.
TEST(CommandLineTest, EachLineIsAnsweredOrRunsOrIsOneLineOfError) {
  using enum LaunchAction;
  // Among good options help comes before version, and version before autostart, whatever their
  // order; of several autostart options the last one counts. An option with a value takes the next
  // argument, so 1234abcd after -session is not an unexpected argument. Options without a value
  // refuse one: --help=yes is reported whole as unknown.
  const struct {
    std::vector<std::string> args;
    LaunchAction action;
    const char* error;  // the message for an Error
  } cases[] = {
      {{}, Run, ""},
      {{"--help"}, Help, ""},
      {{"-h"}, Help, ""},
      {{"--version"}, Version, ""},
      {{"--version", "--help"}, Help, ""},
      {{"--autostart", "on"}, AutostartOn, ""},
      {{"--autostart=off"}, AutostartOff, ""},
      {{"--autostart", "on", "--autostart", "off"}, AutostartOff, ""},
      {{"--autostart", "on", "--version"}, Version, ""},
      // What a session manager or a developer hands the toolkit.
      {{"-session", "1234abcd"}, Run, ""},
      {{"--platform", "offscreen", "-reverse"}, Run, ""},
      {{"-style=fusion"}, Run, ""},
      {{"-session", "x", "--autostart", "on"}, AutostartOn, ""},
      // Errors, also where a good option comes first.
      {{"--bogus"}, Error, "driftleaf: unknown option '--bogus' (see 'driftleaf --help')"},
      {{"--help", "--bogus"},
       Error,
       "driftleaf: unknown option '--bogus' (see 'driftleaf --help')"},
      {{"--help=yes"}, Error, "driftleaf: unknown option '--help=yes' (see 'driftleaf --help')"},
      {{"-reverse=1"}, Error, "driftleaf: unknown option '-reverse=1' (see 'driftleaf --help')"},
      {{"--"}, Error, "driftleaf: unknown option '--' (see 'driftleaf --help')"},
      {{"notes.txt"}, Error, "driftleaf: unexpected argument 'notes.txt' (see 'driftleaf --help')"},
      {{"-"}, Error, "driftleaf: unexpected argument '-' (see 'driftleaf --help')"},
      {{"--autostart"},
       Error,
       "driftleaf: --autostart takes 'on' or 'off' (see 'driftleaf --help')"},
      {{"--autostart", "yes"},
       Error,
       "driftleaf: --autostart takes 'on' or 'off' (see 'driftleaf --help')"},
      {{"--autostart="},
       Error,
       "driftleaf: --autostart takes 'on' or 'off' (see 'driftleaf --help')"},
      {{"-session"}, Error, "driftleaf: option '-session' needs a value (see 'driftleaf --help')"},
  };
  for (const auto& c : cases) {
    // The brackets show in a failure message where one argument ends and the next begins.
    std::string line;
    for (const std::string& arg : c.args)
      line += "[" + arg + "]";
    const LaunchRequest request = ParseCommandLine(c.args);
    EXPECT_EQ(request.action, c.action) << line;
    // Compared for good lines too, where the message has to be empty.
    EXPECT_EQ(request.error, c.error) << line;
  }
}

// The files that the toolkit's options have it read at its start: a FIFO would hold the start,
// a device would be read until memory runs out, and a style sheet is read whole, so one that
// does not end within the limit is refused, also one of /proc that says it is empty. A file the
// toolkit passes over (none there, or a name it does not take for a file) goes through.
TEST(CommandLineTest, AToolkitFileThatCannotBeReadToItsEndIsRefused) {
  const TempFolder temp;
  const fs::path folder = temp.path();
  const auto path = [&](const char* name) { return (folder / name).string(); };
  std::ofstream(path("sheet.qss")) << "QMenu { background: #FFFFE0; }\n";
  std::ofstream(path("icon.png")) << "not looked into";
  fs::resize_file(path("icon.png"), 3 * MaxStyleSheetBytes);  // an icon has no limit
  std::ofstream(path("full.qss")).close();
  fs::resize_file(path("full.qss"), MaxStyleSheetBytes);
  std::ofstream(path("over.qss")).close();
  fs::resize_file(path("over.qss"), MaxStyleSheetBytes + 1);
  ASSERT_EQ(::mkfifo(path("fifo").c_str(), 0600), 0);
  fs::create_symlink("/dev/zero", path("zero"));
  fs::create_symlink("sheet.qss", path("linked.qss"));
  fs::create_directory(path("folder"));
  const auto refused = [](const std::string& file, const std::string& option,
                          const std::string& reason) {
    return "driftleaf: cannot read " + file + " for '" + option + "': " + reason;
  };
  const std::string notRegular = "it is not a regular file";
  const std::string tooLarge = "it holds more than " + std::to_string(MaxStyleSheetBytes) +
                               " bytes, the most a style sheet may hold";
  const struct {
    std::vector<std::string> args;
    std::string problem;
  } cases[] = {
      {{"-stylesheet=" + path("sheet.qss")}, ""},
      {{"--stylesheet", path("linked.qss")}, ""},
      {{"-stylesheet", path("full.qss"), "--autostart", "on"}, ""},
      {{"-stylesheet=" + path("none.qss")}, ""},
      {{"-qwindowicon", path("icon.png")}, ""},
      {{"-qwindowicon=" + path("fifo")}, ""},  // not a form Qt reads
      {{"-session", path("fifo")}, ""},
      {{"-stylesheet=/dev/zero"}, refused("/dev/zero", "-stylesheet=/dev/zero", notRegular)},
      {{"--stylesheet", path("fifo")},
       refused(path("fifo"), "--stylesheet " + path("fifo"), notRegular)},
      {{"--stylesheet=" + path("zero")},
       refused(path("zero"), "--stylesheet=" + path("zero"), notRegular)},
      {{"-stylesheet", path("folder")},
       refused(path("folder"), "-stylesheet " + path("folder"), "it is a folder")},
      {{"-stylesheet", path("over.qss")},
       refused(path("over.qss"), "-stylesheet " + path("over.qss"), tooLarge)},
      {{"-stylesheet=/proc/self/pagemap"},
       refused("/proc/self/pagemap", "-stylesheet=/proc/self/pagemap", tooLarge)},
      {{"-qwindowicon", path("fifo")},
       refused(path("fifo"), "-qwindowicon " + path("fifo"), notRegular)},
      {{"--qwindowicon", "/dev/null", "--help"},
       refused("/dev/null", "--qwindowicon /dev/null", notRegular)},
      {{"-stylesheet", path("sheet.qss"), "-stylesheet", path("fifo")},
       refused(path("fifo"), "-stylesheet " + path("fifo"), notRegular)},
  };
  for (const auto& c : cases) {
    std::string line;
    for (const std::string& arg : c.args)
      line += "[" + arg + "]";
    EXPECT_EQ(ToolkitFileProblem(ParseCommandLine(c.args).toolkitFiles), c.problem) << line;
  }

  // A relative path is the toolkit's in the current folder; a bare icon name is a theme's.
  const fs::path before = fs::current_path();
  fs::current_path(folder);
  EXPECT_EQ(ToolkitFileProblem(ParseCommandLine({"-stylesheet", "fifo"}).toolkitFiles),
            refused("fifo", "-stylesheet fifo", notRegular));
  EXPECT_EQ(ToolkitFileProblem(ParseCommandLine({"-qwindowicon", "fifo"}).toolkitFiles), "");
  fs::current_path(before);
}

TEST(CommandLineTest, HelpNamesEveryOptionAndVersionIsOneLine) {
  const std::string usage = UsageText();
  for (const char* option : {"--autostart on", "--autostart off", "--help", "--version"})
    EXPECT_NE(usage.find(option), std::string::npos) << option;
  // regex_match covers the whole text, so anything before the name or after the one line break
  // fails.
  EXPECT_TRUE(std::regex_match(VersionText(), std::regex("driftleaf [0-9]+\\.[0-9]+\n")))
      << VersionText();
}

}  // namespace
}  // namespace driftleaf
