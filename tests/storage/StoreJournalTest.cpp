// A save interrupted at every step, by an I/O error or by a crash, leaves the old store or the
// new one, whole, for the next start.

#include <sstream>

#include "Fixture.h"
#include "storage/StoreJournal.h"

namespace driftleaf::testing {
namespace {

using Op = fake::FakeFileSystem::Op;

struct Step {
  Op op;
  std::string path;
  int skip;  // earlier calls of the same operation on the same path
};

// Every file system call of a save that renumbers (a note dropped at exit) and changes a text.
std::vector<Step> StepsOfASave() {
  fake::FakePlatform p;
  Program program(p);
  TForm1 controller(program);
  for (const auto& [file, bytes] : FixtureStore("three-notes")) {
    p.ownFiles.put("Data/alice/" + file, bytes);
  }
  controller.FormCreate();
  const std::size_t before = p.ownFiles.log().size();
  program.NoteList[0]->Deleted = true;
  program.NoteList[2]->Memo1().setText("changed");
  program.Closing = true;
  controller.SaveNotes(IndexFileName);
  std::vector<Step> steps;
  std::map<std::string, int> seen;
  const std::map<std::string, Op> ops{{"write", Op::Write},   {"sync", Op::SyncDirectory},
                                      {"rename", Op::Rename}, {"mkdir", Op::MakeDirectory},
                                      {"remove", Op::Remove}, {"rmdir", Op::Remove}};
  for (std::size_t i = before; i < p.ownFiles.log().size(); ++i) {
    std::istringstream entry(p.ownFiles.log()[i]);
    std::string verb, path;
    entry >> verb >> path;
    const std::string key = verb + " " + path;
    steps.push_back({ops.at(verb), path, seen[key]++});
  }
  return steps;
}

class StoreJournalTest : public ::testing::TestWithParam<bool> {};

// The texts of the notes a fresh start reads from the file system.
std::vector<std::string> TextsAfterRestart(FileSystem& files) {
  fake::FakePlatform p(files);
  Program program(p);
  TForm1 controller(program);
  controller.FormCreate();
  std::vector<std::string> texts;
  for (TNote* n : program.NoteList)
    texts.push_back(n->Memo1().text());
  EXPECT_TRUE(p.dialogsImpl.messages.empty());
  EXPECT_FALSE(files.exists("Data/alice/.staging"));
  EXPECT_FALSE(files.exists("Data/alice/.ready"));
  return texts;
}

TEST_P(StoreJournalTest, EveryStepLeavesTheOldStoreOrTheNewOneWhole) {
  const bool crash = GetParam();
  const std::vector<std::string> oldTexts{"Buy milk", "Call Anna\r\nabout the trip\r\n",
                                          "Ünïcödé €"};
  const std::vector<std::string> newTexts{"Call Anna\r\nabout the trip\r\n", "changed"};
  const std::vector<Step> steps = StepsOfASave();
  ASSERT_GT(steps.size(), 8u);
  for (const Step& step : steps) {
    SCOPED_TRACE(step.path + " #" + std::to_string(step.skip));
    fake::FakePlatform p;
    {
      Program program(p);
      TForm1 controller(program);
      for (const auto& [file, bytes] : FixtureStore("three-notes")) {
        p.ownFiles.put("Data/alice/" + file, bytes);
      }
      controller.FormCreate();
      program.NoteList[0]->Deleted = true;
      program.NoteList[2]->Memo1().setText("changed");
      program.Closing = true;
      const auto old = p.ownFiles.snapshot("Data/alice");
      bool failed = false;
      if (crash) {
        p.ownFiles.crashOn(step.op, step.path, step.skip);
        EXPECT_THROW(controller.SaveNotes(IndexFileName), fake::SimulatedCrash);
      } else {
        p.ownFiles.failOn(step.op, step.path, step.skip);
        try {
          controller.SaveNotes(IndexFileName);
        } catch (const UserError&) {
          failed = true;
        }
        const bool committed = p.ownFiles.exists("Data/alice/.ready") ||
                               p.ownFiles.contents("Data/alice/1.dat") == "changed";
        // A failure before the commit point leaves every old file byte-identical.
        if (failed && !committed) {
          EXPECT_EQ(p.ownFiles.snapshot("Data/alice"), old);
        }
      }
    }
    const std::vector<std::string> texts = TextsAfterRestart(p.ownFiles);
    EXPECT_TRUE(texts == oldTexts || texts == newTexts) << texts.size();
  }
}

INSTANTIATE_TEST_SUITE_P(FailureAndCrash, StoreJournalTest, ::testing::Bool(),
                         [](const auto& param) { return param.param ? "Crash" : "IoError"; });

TEST(StoreJournalRecoveryTest, AReadyJournalWithABadManifestIsDiscarded) {
  fake::FakeFileSystem files;
  files.put("Data/alice/list.dat", "old");
  files.put("Data/alice/.ready/list.dat", "new");
  files.put("Data/alice/.ready/manifest",
            "driftleaf-journal 1\r\n1\r\nlist.dat\r\n3\r\n1\r\nend\r\n");
  StoreJournal(files, "Data/alice").recover();
  EXPECT_EQ(files.contents("Data/alice/list.dat"), "old");
  EXPECT_FALSE(files.exists("Data/alice/.ready"));
}

TEST(StoreJournalRecoveryTest, AManifestCannotNameAFileOutsideTheStore) {
  fake::FakeFileSystem files;
  files.put("Data/alice/.ready/x", "new");
  const std::string manifest = "driftleaf-journal 1\r\n1\r\n../bob/list.dat\r\n3\r\n" +
                               std::to_string(static_cast<std::int64_t>(Checksum("new"))) +
                               "\r\nend\r\n";
  files.put("Data/alice/.ready/manifest", manifest);
  StoreJournal(files, "Data/alice").recover();
  EXPECT_FALSE(files.exists("Data/bob/list.dat"));
  EXPECT_FALSE(files.exists("Data/alice/.ready"));
}

}  // namespace
}  // namespace driftleaf::testing
