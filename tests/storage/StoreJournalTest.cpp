// A save interrupted at every step, by an I/O error or by a crash, leaves the old store or the
// new one, whole, for the next start.

#include <cstring>
#include <set>
#include <sstream>

#include "Fixture.h"
#include "notes/NoteList.h"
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
  TrayController controller(program);
  for (const auto& [file, bytes] : FixtureStore("three-notes")) {
    p.ownFiles.put("Data/alice/" + file, bytes);
  }
  controller.start();
  const std::size_t before = p.ownFiles.log().size();
  program.NoteList[0]->Deleted = true;
  program.NoteList[2]->textControl().setText("changed");
  program.Closing = true;
  controller.saveNotes(IndexFileName);
  std::vector<Step> steps;
  std::map<std::string, int> seen;
  const std::map<std::string, Op> ops{{"write", Op::Write},
                                      {"sync", Op::SyncDirectory},
                                      {"mkdir", Op::MakeDirectory},
                                      {"remove", Op::Remove}};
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
  TrayController controller(program);
  controller.start();
  std::vector<std::string> texts;
  for (Note* n : program.NoteList)
    texts.push_back(n->textControl().text());
  EXPECT_TRUE(p.dialogsImpl.messages.empty());
  const std::string log = "Data/alice/.journal/log";
  EXPECT_TRUE(!files.exists(log) || files.readFile(log).empty());  // nothing left to install
  return texts;
}

TEST_P(StoreJournalTest, EveryStepLeavesTheOldStoreOrTheNewOneWhole) {
  const bool crash = GetParam();
  const std::vector<std::string> oldTexts{"Buy milk", "Call Anna\r\nabout the trip\r\n",
                                          "Ünïcödé €"};
  const std::vector<std::string> newTexts{"Call Anna\r\nabout the trip\r\n", "changed"};
  const std::vector<Step> steps = StepsOfASave();
  ASSERT_GE(steps.size(), 6u);
  for (const Step& step : steps) {
    SCOPED_TRACE(step.path + " #" + std::to_string(step.skip));
    fake::FakePlatform p;
    {
      Program program(p);
      TrayController controller(program);
      for (const auto& [file, bytes] : FixtureStore("three-notes")) {
        p.ownFiles.put("Data/alice/" + file, bytes);
      }
      controller.start();
      program.NoteList[0]->Deleted = true;
      program.NoteList[2]->textControl().setText("changed");
      program.Closing = true;
      const auto storeFiles = [&] {
        auto files = p.ownFiles.snapshot("Data/alice");
        std::erase_if(files,
                      [](const auto& f) { return f.first.find("/.journal/") != f.first.npos; });
        return files;
      };
      const auto old = storeFiles();
      bool failed = false;
      if (crash) {
        p.ownFiles.crashOn(step.op, step.path, step.skip);
        EXPECT_THROW(controller.saveNotes(IndexFileName), fake::SimulatedCrash);
      } else {
        p.ownFiles.failOn(step.op, step.path, step.skip);
        try {
          controller.saveNotes(IndexFileName);
        } catch (const UserError&) {
          failed = true;
        }
        const bool committed =
            !StoreJournal::Unseal(p.ownFiles.contents("Data/alice/.journal/log").value_or(""))
                 .empty();
        // A failure before the commit point leaves every old file byte-identical.
        if (failed && !committed) {
          EXPECT_EQ(storeFiles(), old);
        }
      }
    }
    const std::vector<std::string> texts = TextsAfterRestart(p.ownFiles);
    EXPECT_TRUE(texts == oldTexts || texts == newTexts) << texts.size();
  }
}

INSTANTIATE_TEST_SUITE_P(FailureAndCrash, StoreJournalTest, ::testing::Bool(),
                         [](const auto& param) { return param.param ? "Crash" : "IoError"; });

// What a save flushes: the journal, then each file it rewrites; a folder only when a name in
// it was made now. The very first save makes every folder and flushes each; a save after an
// edit, in a store saved before (in this run or an earlier one), flushes three files and no
// folder.
TEST(StoreJournalFlushTest, ASaveFlushesTheJournalAndTheFilesItRewritesAndNewNamesOnly) {
  fake::FakePlatform p;
  {
    Program program(p);
    TrayController controller(program);
    controller.start();
    AddNewNote(program);
    program.NoteList[0]->textControl().setText("first");
    std::size_t from = p.ownFiles.log().size();
    controller.saveNotes(IndexFileName);
    EXPECT_EQ(std::vector<std::string>(p.ownFiles.log().begin() + from, p.ownFiles.log().end()),
              (std::vector<std::string>{
                  "mkdir Data", "mkdir Data/alice", "mkdir Data/alice/.journal",
                  "write Data/alice/.journal/log", "sync Data/alice/.journal", "sync Data/alice",
                  "write Data/alice/0.dat", "write Data/alice/list.dat", "sync Data/alice"}));
    controller.release();
  }
  for (const char* run : {"the next run", "the same run"}) {
    SCOPED_TRACE(run);
    Program program(p);
    TrayController controller(program);
    controller.start();
    for (const char* text : {"edited", "edited again"}) {
      program.NoteList[0]->textControl().setText(text);
      program.NoteList[0]->window().setWidth(100 + static_cast<int>(std::strlen(text)));
      const std::size_t from = p.ownFiles.log().size();
      controller.saveNotes(IndexFileName);
      EXPECT_EQ(std::vector<std::string>(p.ownFiles.log().begin() + from, p.ownFiles.log().end()),
                (std::vector<std::string>{"write Data/alice/.journal/log", "write Data/alice/0.dat",
                                          "write Data/alice/list.dat"}));
    }
    controller.release();
  }
}

// A file the save could not rewrite (a link, a FIFO or a folder where a text file or the index
// should be, planted after the start) refuses the save before its commit point: every old file
// stays as it was, the user is told which file, and the save succeeds once it is gone.
TEST(StoreJournalRefusalTest, AFileTheSaveCannotWriteRefusesItBeforeAnyFileChanges) {
  const struct {
    const char* file;
    bool folder;
  } cases[] = {{"3.dat", false}, {"1.dat", false}, {"list.dat", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    fake::FakePlatform p;
    Program program(p);
    TrayController controller(program);
    for (const auto& [file, bytes] : FixtureStore("three-notes"))
      p.ownFiles.put("Data/alice/" + file, bytes);
    controller.start();
    const std::string planted = std::string("Data/alice/") + c.file;
    if (c.folder) {
      p.ownFiles.vanish(planted);
      p.ownFiles.put(planted + "/inside", "");
    } else {
      p.ownFiles.putOther(planted);
    }
    const auto before = p.ownFiles.snapshot("Data/alice");
    // The first note changes, and a fourth one needs 3.dat.
    program.NoteList[0]->textControl().setText("changed");
    program.NoteList[1]->textControl().setText("changed too");
    AddNewNote(program);
    try {
      controller.saveNotes(IndexFileName);
      ADD_FAILURE() << "the save went through";
    } catch (const UserError& e) {
      EXPECT_NE(std::string(e.what()).find(planted), std::string::npos) << e.what();
    }
    EXPECT_EQ(p.ownFiles.snapshot("Data/alice"), before);
    p.ownFiles.vanish(planted);
    controller.saveNotes(IndexFileName);
    std::set<std::string> texts;
    for (const char* file : {"0.dat", "1.dat", "2.dat", "3.dat"})
      texts.insert(p.ownFiles.contents(std::string("Data/alice/") + file).value_or("missing"));
    EXPECT_TRUE(texts.contains("changed") && texts.contains("changed too") && texts.contains(""));
  }
}

TEST(StoreJournalRecoveryTest, OnlyAWholeSealedJournalIsInstalled) {
  const std::string sealed = StoreJournal::Seal({{"0.dat", "new text"}, {"list.dat", "new"}});
  const struct {
    std::string log;
    const char* index;  // list.dat after the start
  } cases[] = {
      {sealed, "new"},
      {sealed.substr(0, sealed.size() - 3), "old"},             // cut short by a crash
      {sealed.substr(0, 40) + "X" + sealed.substr(41), "old"},  // torn
      {std::string(sealed.size(), '\0'), "old"},                // allocated, never written
      {"", "old"},
      {StoreJournal::Seal({{"../bob/list.dat", "new"}}), "old"},  // a name outside the store
  };
  for (const auto& c : cases) {
    fake::FakeFileSystem files;
    files.put("Data/alice/list.dat", "old");
    files.put("Data/alice/.journal/log", c.log);
    StoreJournal(files, "Data/alice").recover(true);
    EXPECT_EQ(files.contents("Data/alice/list.dat"), c.index) << c.log;
    EXPECT_EQ(files.contents("Data/alice/.journal/log"), "");
    EXPECT_FALSE(files.exists("Data/bob/list.dat"));
  }
}

TEST(StoreJournalRecoveryTest, SealAndUnsealRoundTripAnyBytes) {
  const std::vector<StoreFile> files{
      {"list.dat", "2.0\r\n"}, {"0.dat", std::string("end 12\r\n\0\r\n", 11)}, {"1.dat", ""}};
  EXPECT_EQ(StoreJournal::Unseal(StoreJournal::Seal(files)), files);
}

}  // namespace
}  // namespace driftleaf::testing
