// Starting at login: the autostart entry written and removed, its Exec line quoted.

#include <gtest/gtest.h>

#include <fstream>

#include "platform/posix/Autostart.h"
#include "storage/StoreOnDisk.h"

namespace driftleaf {
namespace {

using testing::TempFolder;

namespace fs = std::filesystem;

// Checks the login entry from the quoting of its program path to the file in the autostart folder.
// ExecArgument prepares the path, AutostartEntry builds the text around it, and SetAutostart
// writes or removes the file and returns the message for the user. The file tests work in a
// temporary config folder and count its entries, so a partly written file left beside the entry
// would show.
TEST(AutostartTest, TheExecArgumentIsQuotedAndEscapedWhereTheFormatAsks) {
  // Two layers of escaping meet here. Quoting puts a backslash before a dollar sign, a quote or a
  // backslash, and the file format then doubles each backslash: a$b is written with two before the
  // dollar sign, and one backslash in the path becomes four. A percent sign is doubled but needs
  // no quotes.
  const struct {
    const char* program;
    const char* exec;
  } cases[] = {
      {"/usr/bin/driftleaf", "/usr/bin/driftleaf"},
      {"/home/ann/My Programs/bin/driftleaf", "\"/home/ann/My Programs/bin/driftleaf\""},
      {"/opt/100%/driftleaf", "/opt/100%%/driftleaf"},
      {"/opt/a$b/driftleaf", "\"/opt/a\\\\$b/driftleaf\""},
      {"/opt/say\"hi\"/driftleaf", "\"/opt/say\\\\\"hi\\\\\"/driftleaf\""},
      {"/opt/back\\slash/driftleaf", "\"/opt/back\\\\\\\\slash/driftleaf\""},
      {"/opt/line\nbreak/driftleaf", "\"/opt/line\\nbreak/driftleaf\""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ExecArgument(c.program), c.exec) << c.program;
}

TEST(AutostartTest, OnWritesTheEntryOffRemovesItBothTwice) {
  const TempFolder temp;
  // Not created here: SetAutostart has to make the missing folders itself.
  const fs::path config = fs::path(temp.path()) / "config";
  const fs::path entry = config / "autostart/driftleaf.desktop";
  for (int round = 1; round <= 2; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    EXPECT_EQ(SetAutostart(true, config, "/usr/bin/driftleaf"),
              "Driftleaf starts at login: " + entry.string());
    std::ifstream in(entry);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    EXPECT_EQ(text, AutostartEntry("/usr/bin/driftleaf"));
    // The line breaks on both sides make sure that Exec is a whole line, with nothing after the
    // path.
    EXPECT_NE(text.find("\nExec=/usr/bin/driftleaf\n"), std::string::npos) << text;
    EXPECT_EQ(std::distance(fs::directory_iterator(config / "autostart"), {}), 1);

    const std::string off = "Driftleaf no longer starts at login (" + entry.string() + " removed).";
    EXPECT_EQ(SetAutostart(false, config, "/usr/bin/driftleaf"), off);
    EXPECT_FALSE(fs::exists(entry));
    // A missing entry counts as success, with the same message.
    EXPECT_EQ(SetAutostart(false, config, "/usr/bin/driftleaf"), off);  // already off
  }
}

TEST(AutostartTest, AnEntryThatCannotBeWrittenIsAnErrorAndLeavesNoFileBehind) {
  const TempFolder temp;
  const fs::path config = fs::path(temp.path()) / "config";
  // A folder where the entry belongs: the entry written beside it cannot take its name.
  fs::create_directories(config / "autostart/driftleaf.desktop");
  EXPECT_THROW(SetAutostart(true, config, "/usr/bin/driftleaf"), std::runtime_error);
  // The one entry is the blocking folder itself; whatever was written beside it has been removed.
  EXPECT_EQ(std::distance(fs::directory_iterator(config / "autostart"), {}), 1);
  // A file where the folder belongs.
  fs::remove_all(config / "autostart");
  // The temporary stream closes at the end of this statement, so the file is there before the
  // call.
  std::ofstream(config / "autostart") << "not a folder";
  EXPECT_THROW(SetAutostart(true, config, "/usr/bin/driftleaf"), std::runtime_error);
}

}  // namespace
}  // namespace driftleaf
