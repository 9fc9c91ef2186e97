// The real program over a store that another local user can reach: a user folder that is a
// link or someone else's, links planted inside the folder, FIFOs where files should be, and the
// modes of what the program creates. The other user is a second account (driftleaf-other),
// made when the tests run as root; without root the tests that need it are skipped.
#include <X11/keysym.h>
#include <sys/stat.h>
#include <sys/types.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <thread>

#include "StoreDesk.h"
#include "harness/FolderWatch.h"
#include "harness/Input.h"
#include "harness/SecondUser.h"

namespace driftleaf::e2e {
namespace {

namespace fs = std::filesystem;
using ::testing::IsEmpty;

const std::vector<StoredNote>& TwoNotes() {
  static const std::vector<StoredNote> notes = {
      {.left = 40, .top = 60, .width = 180, .height = 50, .text = "Dentist\nThursday 14:30"},
      {.left = 300, .top = 200, .width = 200, .height = 60, .text = "Call the bank"},
  };
  return notes;
}

unsigned ModeOf(const fs::path& path) {
  struct stat info {};
  return ::lstat(path.c_str(), &info) == 0 ? info.st_mode & 07777 : 0u;
}

// The runner's umask for the programs it starts within a scope.
class Umask {
 public:
  explicit Umask(mode_t mask) : old_(::umask(mask)) {}
  ~Umask() { ::umask(old_); }
  Umask(const Umask&) = delete;
  Umask& operator=(const Umask&) = delete;

 private:
  mode_t old_;
};

class PrivateStore : public StoreDeskTest {
 protected:
  fs::path data() const { return folders().work / "Data"; }

  // The session ends while the save cannot be done: the program says so in a box and runs on.
  void refusedSessionEnd(ProgramRun& run) {
    run.process().signal(SIGTERM);
    awaitBox(run, "Driftleaf");
    EXPECT_GE(answerBoxes(run, "Driftleaf"), 1);
    EXPECT_TRUE(run.process().running()) << "the program ended without its notes written";
  }

  static void kill(ProgramRun& run) {
    run.process().signal(SIGKILL);
    ASSERT_TRUE(run.process().waitExit(Patience));
  }
};

class HostileStore : public PrivateStore {
 protected:
  void SetUp() override {
    PrivateStore::SetUp();
    other_ = SecondUser();
    if (!other_) {
      GTEST_SKIP() << "needs root to plant files as a second local user (driftleaf-other)";
    }
    // A working folder and Data folder every user may write to, as a shared one is.
    fs::permissions(folders().work, fs::perms::all | fs::perms::sticky_bit);
    fs::create_directories(data());
    fs::permissions(data(), fs::perms::all | fs::perms::sticky_bit);
    // The other user's own folder, where a redirected write would land.
    fs::create_directory(theirs());
    fs::permissions(theirs(), fs::perms::all);
    other_->own(theirs());
  }

  fs::path theirs() const { return scratch() / "theirs"; }

  std::optional<OtherUser> other_;
};

// Data/<user> made by the other user, as a link to their folder or as a folder of theirs: the
// start says so, and neither the start nor two ends of the session write anything anywhere.
TEST_F(HostileStore, AUserFolderThatIsALinkOrAnotherUsersIsRefusedAndNothingIsWritten) {
  struct Case {
    const char* what;
    std::function<void()> plant;
  };
  const Case cases[] = {
      {"a link to their folder",
       [&] { fs::create_directory_symlink(theirs(), folders().store()); }},
      {"their folder",
       [&] {
         fs::create_directory(folders().store());
         fs::permissions(folders().store(), fs::perms::all);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(folders().store());
    c.plant();
    other_->own(folders().store());
    FolderWatch theirsWatch(theirs());
    FolderWatch dataWatch(data());
    ProgramRun& run = start();
    answerOneBox(run, "Driftleaf");
    refusedSessionEnd(run);
    refusedSessionEnd(run);
    EXPECT_TRUE(run.windows(x()).empty());
    kill(run);
    EXPECT_THAT(theirsWatch.changes(), IsEmpty());
    EXPECT_THAT(dataWatch.changes(), IsEmpty());
    EXPECT_TRUE(fs::is_empty(theirs()));
    EXPECT_TRUE(fs::is_symlink(folders().store()) || fs::is_empty(folders().store()));
  }
}

// Inside a user folder left open to others, the other user turns a store file into a link: to
// a file of the user's, to nowhere, or (the journal) to a folder of theirs. A note is added,
// its editing ends, then the session: neither save writes through the link, and the user is
// told each time.
TEST_F(HostileStore, NoSaveWritesThroughALinkInsideTheUserFolder) {
  const fs::path mine = scratch() / "my-own-file";
  const fs::path nowhere = scratch() / "made-through-a-link";
  struct Case {
    const char* name;
    fs::path target;
    bool unreadableAtStart;  // the start cannot read the store whole and says so
    std::size_t shown;       // the notes it shows
  };
  const Case cases[] = {
      {"list.dat", mine, true, 0},
      {"0.dat", mine, true, 0},
      {"1.dat", nowhere, true, 1},
      {".journal", theirs(), false, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(folders().store());
    writeStore(TwoNotes());
    fs::permissions(folders().store(), fs::perms::all);
    WriteBytes(mine, "the user's own file");
    fs::remove_all(folders().store() / c.name);
    fs::create_symlink(c.target, folders().store() / c.name);
    other_->own(folders().store() / c.name);
    FolderWatch theirsWatch(theirs());

    ProgramRun& run = start();
    if (c.unreadableAtStart) {
      answerOneBox(run, "Error");
    }
    ASSERT_TRUE(run.waitForWindows(x(), c.shown, Patience));
    chooseFromTray(run, AddNewNoteRow);
    ASSERT_TRUE(run.waitForWindows(x(), c.shown + 1, Patience)) << "no note added";
    // The new note is being edited: Escape ends editing, which saves. The note stays in edit
    // mode when that fails, so the box taking the keyboard ends editing (and saves) again.
    awaitNoteActive(run);
    TapKey(x(), XK_Escape);
    awaitBox(run, "Driftleaf");
    EXPECT_GE(answerBoxes(run, "Driftleaf"), 1);
    refusedSessionEnd(run);
    kill(run);
    EXPECT_EQ(ReadBytes(mine), "the user's own file");
    EXPECT_FALSE(fs::exists(nowhere));
    EXPECT_TRUE(fs::is_symlink(folders().store() / c.name));
    EXPECT_THAT(theirsWatch.changes(), IsEmpty());
    EXPECT_TRUE(fs::is_empty(theirs()));
  }
}

// Under umask 022 the program's files are the user's alone and its folders open to the user
// alone; the copy of a damaged store is no more readable than its original.
TEST_F(PrivateStore, WhatTheProgramCreatesIsPrivateUnderUmask022) {
  const Umask loose(022);
  fs::remove_all(data());
  ProgramRun& first = start();
  for (std::size_t added = 1; added <= 2; ++added) {
    chooseFromTray(first, AddNewNoteRow);
    ASSERT_TRUE(first.waitForWindows(x(), added, Patience)) << "no note added";
  }
  chooseFromTray(first, ExitRow);
  const auto exited = first.process().waitExit(Patience);
  ASSERT_TRUE(exited) << "still running after Exit";
  EXPECT_TRUE(exited->cleanExit()) << exited->describe();
  EXPECT_EQ(ModeOf(data()), 0700u);
  EXPECT_EQ(ModeOf(folders().store()), 0700u);
  for (const char* file : {"list.dat", "0.dat", "1.dat", ".lock"}) {
    EXPECT_EQ(ModeOf(folders().store() / file), 0600u) << file;
  }
  if (fs::exists(folders().store() / ".journal")) {
    EXPECT_EQ(ModeOf(folders().store() / ".journal"), 0700u);
  }

  // An index damaged and widened to 0644, a text file narrowed to 0400 by its owner.
  WriteBytes(folders().store() / "list.dat", "2.0\r\nenglish.lng\r\n2\r\nnot a number\r\n");
  fs::permissions(folders().store() / "list.dat", static_cast<fs::perms>(0644));
  fs::permissions(folders().store() / "0.dat", fs::perms::owner_read);
  ProgramRun& second = start();
  ASSERT_NE(awaitBox(second, "Error"), None);
  const auto copies = copiesAside("damaged");
  ASSERT_EQ(copies.size(), 1u);
  EXPECT_EQ(ModeOf(copies[0]), 0700u);
  EXPECT_EQ(ModeOf(copies[0] / "list.dat"), 0600u);  // narrowed from 0644
  EXPECT_EQ(ModeOf(copies[0] / "0.dat"), 0400u);     // kept at 0400
  EXPECT_EQ(ModeOf(copies[0] / "1.dat"), 0600u);
  EXPECT_EQ(answerBoxes(second, "Error"), 1);
  const auto ended = endSession(second);
  ASSERT_TRUE(ended) << "still running after the end of the session";
  EXPECT_TRUE(ended->cleanExit()) << ended->describe();
}

// A FIFO where the index or the language file should be: the start reads past it and says so,
// the end of the session is answered; twice. Once the FIFO index has gone, the session's end
// writes the store and ends the program.
TEST_F(PrivateStore, AFifoAsTheIndexOrTheLanguageFileDoesNotHoldTheStart) {
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    fs::remove_all(folders().store());
    writeStore(TwoNotes());
    fs::remove(folders().store() / "list.dat");
    ASSERT_EQ(::mkfifo((folders().store() / "list.dat").c_str(), 0600), 0);
    ProgramRun& run = start();
    answerOneBox(run, "Error");
    // The index cannot be replaced while it is a FIFO: the save is refused, the program runs on.
    refusedSessionEnd(run);
    fs::remove(folders().store() / "list.dat");
    const auto status = endSession(run);
    ASSERT_TRUE(status) << "still running after the end of the session";
    EXPECT_TRUE(status->cleanExit()) << status->describe();
    EXPECT_TRUE(
        ReadBytes(folders().store() / "list.dat").starts_with("2.0\r\nenglish.lng\r\n0\r\n"));
  }

  fs::remove_all(folders().store());
  writeStore(TwoNotes());
  const FolderContents before = ReadStore(folders().store());
  ASSERT_EQ(::mkfifo((folders().work / "english.lng").c_str(), 0600), 0);
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    ProgramRun& run = start();
    ASSERT_TRUE(run.waitForWindows(x(), TwoNotes().size() + 1, Patience));
    answerOneBox(run, "Error");
    const auto status = endSession(run);
    ASSERT_TRUE(status) << "still running after the end of the session";
    EXPECT_TRUE(status->cleanExit()) << status->describe();
    EXPECT_EQ(ReadStore(folders().store()), before);
  }
}

// The peak resident memory of a running process, in kB; 0 when it cannot be read.
long PeakMemoryKb(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line))
    if (line.starts_with("VmHWM:"))
      return std::atol(line.c_str() + 6);
  return 0;
}

// The index names a language file with no end (a file of /proc that says it is empty): the
// start reads no more of it than a language file may hold, says so, shows every note, and the
// end of the session keeps the store as it was.
TEST_F(PrivateStore, ALanguageFileWithNoEndIsRefusedAndEveryNoteIsKept) {
  StoreSettings settings;
  settings.languageFile = "/proc/self/pagemap";
  writeStore(TwoNotes(), LineEnd::CrLf, settings);
  const FolderContents before = ReadStore(folders().store());
  ProgramRun& run = start();
  answerOneBox(run, "Error");
  ASSERT_TRUE(run.waitForWindows(x(), TwoNotes().size(), Patience));
  const long peak = PeakMemoryKb(run.pid());
  EXPECT_LT(peak, 200 * 1024) << "kB at the peak";
  const auto status = endSession(run);
  ASSERT_TRUE(status) << "still running after the end of the session";
  EXPECT_TRUE(status->cleanExit()) << status->describe();
  EXPECT_EQ(ReadStore(folders().store()), before);
}

// A dangling link where the next text file goes, and a note added: the save at the end of its
// editing and every end of the session are refused and said so, no store file changes, and
// the program runs on with the notes (a second signal while the box is open adds no box).
// Once the link is gone, the end of the session saves all three notes and ends the program.
TEST_F(PrivateStore, ASaveRefusedByALinkChangesNoFileAndTheProgramKeepsTheNotes) {
  writeStore(TwoNotes());
  const fs::path nowhere = scratch() / "made-through-a-link";
  const fs::path link = folders().store() / "2.dat";
  const FolderContents before = ReadStore(folders().store());
  fs::create_symlink(nowhere, link);
  // The store's files, the link left out (it cannot be read).
  const auto storeNow = [&] {
    FolderContents now;
    for (const auto& entry : fs::directory_iterator(folders().store())) {
      const std::string name = entry.path().filename().string();
      if (!name.starts_with(".") && !entry.is_symlink())
        now[name] = entry.is_directory() ? "" : ReadBytes(entry.path());
    }
    return now;
  };
  const auto journalEmpty = [&] {
    const fs::path log = folders().store() / ".journal/log";
    return !fs::exists(log) || ReadBytes(log).empty();
  };
  ProgramRun& run = start();
  ASSERT_TRUE(run.waitForWindows(x(), TwoNotes().size(), Patience));
  chooseFromTray(run, AddNewNoteRow);
  ASSERT_TRUE(run.waitForWindows(x(), TwoNotes().size() + 1, Patience)) << "no note added";
  awaitNoteActive(run);
  TypeText(x(), "third");
  TapKey(x(), XK_Escape);
  ASSERT_NE(awaitBox(run, "Driftleaf"), None) << "no word of the refused save";
  EXPECT_GE(answerBoxes(run, "Driftleaf"), 1);
  EXPECT_EQ(storeNow(), before);
  EXPECT_TRUE(journalEmpty());
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    run.process().signal(SIGTERM);
    ASSERT_NE(awaitBox(run, "Driftleaf"), None);
    run.process().signal(SIGTERM);
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    EXPECT_EQ(boxesTitled(run, "Driftleaf").size(), 1u);
    EXPECT_EQ(answerBoxes(run, "Driftleaf"), 1);
    EXPECT_TRUE(run.process().running());
    EXPECT_EQ(storeNow(), before);
    EXPECT_TRUE(journalEmpty());
  }
  EXPECT_FALSE(fs::exists(nowhere));
  fs::remove(link);
  const auto status = endSession(run);
  ASSERT_TRUE(status) << "still running after the end of the session";
  EXPECT_TRUE(status->cleanExit()) << status->describe();
  EXPECT_TRUE(ReadBytes(folders().store() / "list.dat").starts_with("2.0\r\nenglish.lng\r\n3\r\n"));
  const FolderContents after = ReadStore(folders().store());
  EXPECT_TRUE(std::ranges::any_of(after, [](const auto& f) { return f.second == "third"; }));
}

}  // namespace
}  // namespace driftleaf::e2e
