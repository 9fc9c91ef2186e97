// The real program when its store is damaged, vanishes while it runs, or is already used by a
// copy in another session.
#include <csignal>
#include <filesystem>

#include "E2eFixture.h"

namespace driftleaf::e2e {
namespace {

const std::vector<StoredNote>& TwoNotes() {
  static const std::vector<StoredNote> notes = {
      {.left = 40, .top = 60, .width = 180, .height = 50, .text = "Dentist\nThursday 14:30"},
      {.left = 300, .top = 200, .width = 200, .height = 60, .text = "Call the bank"},
  };
  return notes;
}

class StoreMishap : public DriftleafTest {};

// The end of the session while the start-up error box is open: the damaged store is kept
// aside byte for byte before the save, the box goes and the program ends, both times.
TEST_F(StoreMishap, TheSessionEndDuringTheStartUpBoxKeepsTheStoreAsideAndEnds) {
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    std::filesystem::remove_all(folders().work / "Data");
    writeStore(TwoNotes());
    // The first record's left edge is not a number: the first note is not read.
    std::string index = ReadBytes(folders().store() / "list.dat");
    const std::string left = "\r\n40\r\n";
    index.replace(index.find(left), left.size(), "\r\nforty\r\n");
    WriteBytes(folders().store() / "list.dat", index);
    const FolderContents original = ReadStore(folders().store());

    ProgramRun& run = start();
    ASSERT_TRUE(run.waitForWindows(x(), 1, Patience)) << "no error box";
    run.process().signal(SIGTERM);
    const auto status = run.process().waitExit(Patience);
    ASSERT_TRUE(status) << "still running after the end of the session";
    EXPECT_TRUE(status->cleanExit()) << status->describe();
    std::filesystem::path aside;
    for (const auto& entry : std::filesystem::directory_iterator(folders().store())) {
      if (entry.path().filename().string().starts_with("damaged-"))
        aside = entry.path();
    }
    ASSERT_FALSE(aside.empty()) << "no copy aside";
    EXPECT_EQ(ReadFolder(aside), original);
  }
}

// The whole Data folder removed while the program runs: the end of the session writes every
// note again; then one text file removed: it is written again too.
TEST_F(StoreMishap, FilesThatVanishWhileItRunsAreWrittenAtTheEnd) {
  writeStore(TwoNotes());
  const FolderContents written = CanonicalStore({}, TwoNotes());
  for (const char* gone : {"Data", "Data/*/1.dat"}) {
    SCOPED_TRACE(gone);
    ProgramRun& run = start();
    ASSERT_TRUE(run.waitForWindows(x(), TwoNotes().size(), Patience));
    if (std::string(gone) == "Data")
      std::filesystem::remove_all(folders().work / "Data");
    else
      std::filesystem::remove(folders().store() / "1.dat");
    run.process().signal(SIGTERM);
    const auto status = run.process().waitExit(Patience);
    ASSERT_TRUE(status);
    EXPECT_TRUE(status->cleanExit()) << status->describe();
    EXPECT_EQ(ReadStore(folders().store()), written);
  }
}

// A copy started from another session (its own runtime folder) over the same store ends at
// once without a window, and leaves the running copy and its store alone; twice.
TEST_F(StoreMishap, ACopyInAnotherSessionEndsAndLeavesTheStoreAlone) {
  writeStore(TwoNotes());
  ProgramRun& first = start();
  ASSERT_TRUE(first.waitForWindows(x(), TwoNotes().size(), Patience));
  const FolderContents before = ReadStore(folders().store());
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    ProgramFolders other(scratch() / ("other-" + std::to_string(round)));
    other.work = folders().work;
    ProgramRun second({DRIFTLEAF_BINARY}, other, session().display(),
                      scratch() / ("second-" + std::to_string(round) + ".log"));
    const auto status = second.process().waitExit(Patience);
    ASSERT_TRUE(status) << "the second copy kept running";
    EXPECT_TRUE(status->cleanExit()) << status->describe();
    EXPECT_EQ(first.windows(x()).size(), TwoNotes().size());
  }
  first.process().signal(SIGTERM);
  ASSERT_TRUE(first.process().waitExit(Patience));
  EXPECT_EQ(ReadStore(folders().store()), before);
}

}  // namespace
}  // namespace driftleaf::e2e
