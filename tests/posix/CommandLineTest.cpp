// The program's own options, and the toolkit's that pass through.

#include <gtest/gtest.h>

#include <regex>

#include "platform/posix/CommandLine.h"

namespace driftleaf {
namespace {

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
