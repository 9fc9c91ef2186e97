// I/O errors on the real file system: a failure injected at every step of a save (before the
// step, and for a write also after its bytes are in place, as when only its flush fails), and a
// store folder the user may not write. The save has no renames: its steps are folder creation,
// file writes (each with its flush) and folder flushes. Every failure is reported as a failed
// save; before the commit point the old store stays byte-identical, after it the journal
// completes the new store at the next save or start; no temporary file survives the next start.

#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>

#include "StoreModel.h"
#include "StoreOnDisk.h"
#include "app/TrayController.h"
#include "fake/FakePlatform.h"
#include "platform/posix/PosixFileSystem.h"
#include "storage/StoreJournal.h"

namespace driftleaf::testing {
namespace {

using Step = SteppedFileSystem::Step;

StoreModel Before() {
  return CrashGeneration(3);  // 7 notes
}
StoreModel After() {
  return CrashGeneration(5);  // 4 notes, every file changed
}

// A program started over a store of Before(), about to save After() with a failure at step
// `failAt`; with `written`, the failing write has put its bytes in place first (its flush
// failed).
struct FailingSave {
  FailingSave(int failAt, bool written) : files(posix, root.path()) {
    SaveModel(files, Before());
    old = StoreFiles(root.path());
    controller.start();
    ApplyModel(program, After());
    files.resetSteps();
    files.beforeStep = [this, failAt, written](const Step& s) {
      if (s.number != failAt)
        return;
      if (written)
        files.inner().writeFileDurably(files.real(s.path), *s.bytes);
      throw FileError("Injected failure on " + s.path);
    };
  }
  TempFolder root;
  PosixFileSystem posix;
  SteppedFileSystem files;
  std::map<std::string, std::string> old;
  fake::FakePlatform platform{files};
  Program program{platform};
  TrayController controller{program};
};

TEST(StoreFailureTest, AFailureAtEveryStepIsReportedAndTheJournalCompletesTheSave) {
  std::vector<SteppedFileSystem::Op> steps;
  {
    FailingSave counting(-1, false);
    counting.files.beforeStep = [&](const Step& s) { steps.push_back(s.op); };
    counting.controller.saveNotes(IndexFileName);
  }
  ASSERT_GE(steps.size(), 6u);  // the journal, the four text files and the index
  for (int step = 1; step <= static_cast<int>(steps.size()); ++step) {
    for (const bool written : {false, true}) {
      if (written && steps[static_cast<std::size_t>(step - 1)] != SteppedFileSystem::Op::Write) {
        continue;
      }
      for (const bool retry : {false, true}) {
        SCOPED_TRACE("step " + std::to_string(step) + (written ? ", written" : "") +
                     (retry ? ", retried" : ""));
        FailingSave save(step, written);
        EXPECT_THROW(save.controller.saveNotes(IndexFileName), UserError);
        const bool committed = JournalCommitted(save.root.path());
        if (!committed) {
          EXPECT_EQ(StoreFiles(save.root.path()), save.old);
        }
        EXPECT_EQ(ModelOf(save.program), After());  // nothing is lost from memory
        save.files.beforeStep = nullptr;
        if (retry) {
          // The next save of the same run finishes what the failed one left, then saves.
          save.controller.saveNotes(IndexFileName);
        }
        const StartResult start = StartOver(save.files);
        EXPECT_TRUE(start.messages.empty());
        EXPECT_EQ(start.notes, retry || committed ? After() : Before());
        EXPECT_EQ(StrayFiles(save.root.path()), std::vector<std::string>{});
      }
    }
  }
}

// A dangling link where the next text file goes, and a note added: the save is refused before
// its commit point and every file of the store stays as it was; a later save, once the link is
// gone, writes the new store.
TEST(StoreFailureTest, ALinkWhereTheNextTextFileGoesRefusesTheSaveAndChangesNothing) {
  TempFolder root;
  PosixFileSystem posix;
  SteppedFileSystem files(posix, root.path());
  SaveModel(files, Before());
  fake::FakePlatform platform(files);
  Program program(platform);
  TrayController controller(program);
  controller.start();
  StoreModel after = Before();
  after[0].text = "changed";
  after.push_back(after[1]);
  ApplyModel(program, after);
  const std::string next = std::to_string(Before().size()) + ".dat";
  const std::string link = files.real("Data/alice/" + next);
  const std::string nowhere = files.real("made-through-a-link");
  ASSERT_EQ(::symlink(nowhere.c_str(), link.c_str()), 0);
  const auto old = StoreFiles(root.path());
  try {
    controller.saveNotes(IndexFileName);
    ADD_FAILURE() << "the save went through";
  } catch (const UserError& e) {
    EXPECT_NE(std::string(e.what()).find(next + ": it is a symbolic link"), std::string::npos)
        << e.what();
  }
  EXPECT_EQ(StoreFiles(root.path()), old);
  EXPECT_FALSE(JournalCommitted(root.path()));
  EXPECT_FALSE(std::filesystem::exists(nowhere));
  EXPECT_EQ(ModelOf(program), after);
  ASSERT_EQ(::unlink(link.c_str()), 0);
  controller.saveNotes(IndexFileName);
  controller.release();
  EXPECT_EQ(StartOver(files).notes, after);
}

// The user may read the store but not change it (root is dropped to "nobody", whom the
// permissions stop).
std::string AsUnprivilegedUser(const std::function<std::string()>& step) {
  return RunInChild([&] {
    if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0))
      return std::string("cannot drop privileges");
    return step();
  });
}

// The store's folders and files may be read but not changed, by their owner too; the owner is
// the unprivileged user when the tests run as root.
void MakeReadOnly(const std::string& root) {
  namespace fs = std::filesystem;
  const fs::path store = fs::path(root) / "Data" / "alice";
  if (::geteuid() == 0) {
    for (const auto& entry : fs::recursive_directory_iterator(store))
      static_cast<void>(::lchown(entry.path().c_str(), 65534, 65534));
    static_cast<void>(::lchown(store.c_str(), 65534, 65534));
    fs::permissions(store.parent_path(), fs::perms::others_exec, fs::perm_options::add);
  }
  const auto readable = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
  const auto enterable = fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec;
  for (const auto& entry : fs::directory_iterator(store)) {
    if (entry.is_regular_file())
      fs::permissions(entry.path(), readable);
  }
  for (const fs::path& folder : {store / StoreJournal::JournalFolder, store}) {
    if (fs::exists(folder))
      fs::permissions(folder, readable | enterable);
  }
}

// The store is the test's own again, and may be written.
void GiveBack(const std::string& root) {
  namespace fs = std::filesystem;
  const fs::path store = fs::path(root) / "Data" / "alice";
  static_cast<void>(::lchown(store.c_str(), ::geteuid(), ::getegid()));
  fs::permissions(store, fs::perms::owner_all, fs::perm_options::add);
  for (const auto& entry : fs::recursive_directory_iterator(store)) {
    static_cast<void>(::lchown(entry.path().c_str(), ::geteuid(), ::getegid()));
    fs::permissions(entry.path(),
                    entry.is_directory() ? fs::perms::owner_all
                                         : fs::perms::owner_read | fs::perms::owner_write,
                    fs::perm_options::add);
  }
}

// Runs in the child: a start, an edit and a save that must fail with the notes kept.
std::string StartEditAndSave(const std::string& root, const StoreModel& expected,
                             std::size_t expectedMessages) {
  PosixFileSystem posix;  // its own, as the program's: no descriptor of the test's
  SteppedFileSystem files(posix, root);
  fake::FakePlatform platform(files);
  Program program(platform);
  TrayController controller(program);
  controller.start();
  if (ModelOf(program) != expected)
    return "the start read another store";
  if (platform.dialogsImpl.messages.size() != expectedMessages)
    return "the start showed " + std::to_string(platform.dialogsImpl.messages.size()) +
           " message boxes";
  program.NoteList[0]->textControl().setText("edited while read-only");
  try {
    controller.saveNotes(IndexFileName);
    return "the save reported success";
  } catch (const UserError& e) {
    if (program.NoteList[0]->textControl().text() != "edited while read-only")
      return "the note lost its text";
    return std::string("failed: ") + e.what();
  }
}

TEST(StoreFailureTest, AReadOnlyStoreFolderFailsTheSaveAndKeepsTheNotesInMemory) {
  TempFolder root;
  PosixFileSystem posix;
  SteppedFileSystem files(posix, root.path());
  SaveModel(files, Before());
  MakeReadOnly(root.path());
  const auto old = StoreFiles(root.path());
  const std::string report =
      AsUnprivilegedUser([&] { return StartEditAndSave(root.path(), Before(), 0); });
  EXPECT_TRUE(report.starts_with("failed: ")) << report;
  EXPECT_NE(report.find("Permission denied"), std::string::npos) << report;
  EXPECT_EQ(StoreFiles(root.path()), old);
}

// A save stopped after its commit point, then a start that cannot finish it because the folder
// became read-only: the start reads the new store from the journal, never the half-replaced
// files, and reports the journal it could not install.
TEST(StoreFailureTest, AStartThatCannotFinishTheJournalReadsTheStoreTheJournalHolds) {
  TempFolder root;
  PosixFileSystem posix;
  SteppedFileSystem files(posix, root.path());
  SaveModel(files, Before());
  {
    fake::FakePlatform platform(files);
    Program program(platform);
    TrayController controller(program);
    controller.start();
    ApplyModel(program, After());
    struct Stop {};
    int textWrites = 0;
    files.beforeStep = [&](const Step& s) {
      if (s.op == SteppedFileSystem::Op::Write && s.path.ends_with(".dat") && ++textWrites == 2)
        throw Stop{};  // the process ends here, with one file of the new store in place
    };
    EXPECT_THROW(controller.saveNotes(IndexFileName), Stop);
    files.beforeStep = nullptr;
  }
  ASSERT_TRUE(JournalPending(root.path()));
  MakeReadOnly(root.path());
  const auto old = StoreFiles(root.path());
  const std::string report =
      AsUnprivilegedUser([&] { return StartEditAndSave(root.path(), After(), 1); });
  EXPECT_TRUE(report.starts_with("failed: ")) << report;
  EXPECT_EQ(StoreFiles(root.path()), old);
  GiveBack(root.path());
  EXPECT_EQ(StartOver(files).notes, After());  // once it may write again
}

}  // namespace
}  // namespace driftleaf::testing
