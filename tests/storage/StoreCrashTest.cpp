// Crash consistency on the real file system: a child process saves in a loop and is killed
// with SIGKILL at random moments, and once at every step of a save. After each kill a fresh
// start reads the previous store or the new one, whole. DRIFTLEAF_CRASH_KILLS sets the number
// of random kills (40 by default, 1000 for a full run); DRIFTLEAF_CRASH_SEED repeats a run.

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <random>
#include <thread>

#include "StoreModel.h"
#include "StoreOnDisk.h"
#include "app/TrayController.h"
#include "fake/FakePlatform.h"
#include "platform/posix/PosixFileSystem.h"

namespace driftleaf::testing {
namespace {

using Clock = std::chrono::steady_clock;
using Step = SteppedFileSystem::Step;

int EnvNumber(const char* name, int fallback) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0' ? std::atoi(value) : fallback;
}

void WriteAll(int fd, const void* data, std::size_t size) {
  const ssize_t ignored = ::write(fd, data, size);
  static_cast<void>(ignored);
}

// The child: starts over the store, says so with 'r', then saves generation after generation
// and reports each saved one.
[[noreturn]] void SaveInALoop(const std::string& root, int from, int report) {
  PosixFileSystem posix;
  SteppedFileSystem files(posix, root);
  fake::FakePlatform platform(files);
  Program program(platform);
  TrayController controller(program);
  controller.start();
  WriteAll(report, "r", 1);
  for (int g = from + 1;; ++g) {
    ApplyModel(program, CrashGeneration(g));
    controller.saveNotes(IndexFileName);
    WriteAll(report, &g, sizeof g);
  }
}

// What the child said before it died: the last generation it saved, and how long it took to
// start and to save.
struct Reports {
  int lastSaved = -1;
  Clock::duration startTime{};
  Clock::duration savePace{};
};

Reports ReadReports(int fd, Clock::time_point forkedAt, bool readyRead, Clock::time_point readyAt) {
  Reports r;
  char ready = 0;
  if (!readyRead && ::read(fd, &ready, 1) != 1)
    return r;
  int saved = 0;
  int count = 0;
  while (::read(fd, &saved, sizeof saved) == static_cast<ssize_t>(sizeof saved)) {
    r.lastSaved = saved;
    ++count;
  }
  if (readyRead) {
    r.startTime = readyAt - forkedAt;
    if (count > 0)
      r.savePace = (Clock::now() - readyAt) / count;
  }
  return r;
}

Clock::duration RandomUpTo(std::mt19937& random, Clock::duration limit) {
  return Clock::duration(std::uniform_int_distribution<Clock::rep>(0, limit.count())(random));
}

// Each child starts over the store and saves until it is killed, mostly while it saves; after
// one kill in three the store is left as the kill left it and the next child is killed while it
// starts, in the middle of finishing the interrupted save. Then a start must read the last
// generation a child saved or the one after it, whole.
TEST(StoreCrashTest, KillsAtRandomMomentsLeaveThePreviousStoreOrTheNextOneWhole) {
  const int kills = EnvNumber("DRIFTLEAF_CRASH_KILLS", 40);
  const int seedSetting = EnvNumber("DRIFTLEAF_CRASH_SEED", 0);
  const auto seed = static_cast<unsigned>(seedSetting != 0 ? seedSetting : std::random_device{}());
  std::cout << "seed " << seed << ", " << kills << " kills" << std::endl;
  std::mt19937 random(seed);
  TempFolder root;
  // A file system of its own for every start of this process: the store's lock goes with it,
  // before the next child starts.
  const auto startOver = [&] {
    PosixFileSystem posix;
    SteppedFileSystem files(posix, root.path());
    return StartOver(files);
  };
  int last = 0;  // on disk whole, or the one after it
  {
    PosixFileSystem posix;
    SteppedFileSystem files(posix, root.path());
    SaveModel(files, CrashGeneration(last));
  }
  Clock::duration startTime = std::chrono::milliseconds(5);
  Clock::duration savePace = std::chrono::milliseconds(20);
  bool leftAsKilled = false;
  int readPrevious = 0, readNext = 0, finishedFromJournal = 0, startsOverUnfinished = 0;
  for (int kill = 0; kill < kills; ++kill) {
    SCOPED_TRACE("kill " + std::to_string(kill) + ", generation " + std::to_string(last));
    const bool atStart = leftAsKilled;
    startsOverUnfinished += atStart && JournalPending(root.path()) ? 1 : 0;
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    const Clock::time_point forkedAt = Clock::now();
    const pid_t child = StartChild([&] {
      ::close(fds[0]);
      SaveInALoop(root.path(), last, fds[1]);
    });
    ::close(fds[1]);
    Clock::time_point readyAt = forkedAt;
    if (!atStart) {
      char ready = 0;
      ASSERT_EQ(::read(fds[0], &ready, 1), 1);
      readyAt = Clock::now();
    }
    std::this_thread::sleep_for(RandomUpTo(random, atStart ? startTime : savePace * 3));
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the child ended by itself, status " << status;
    const Reports reports = ReadReports(fds[0], forkedAt, !atStart, readyAt);
    ::close(fds[0]);
    if (reports.startTime.count() > 0)
      startTime = reports.startTime;
    if (reports.savePace.count() > 0)
      savePace = reports.savePace;
    last = std::max(last, reports.lastSaved);
    leftAsKilled = !atStart && random() % 3 == 0;
    if (leftAsKilled)
      continue;
    finishedFromJournal += JournalPending(root.path()) ? 1 : 0;
    const StartResult start = startOver();
    EXPECT_TRUE(start.messages.empty());
    const int read = WhichGeneration(
        start.notes, {{last, CrashGeneration(last)}, {last + 1, CrashGeneration(last + 1)}});
    ASSERT_NE(read, -1) << "a start read neither generation " << last << " nor the next one ("
                        << start.notes.size() << " notes)";
    (read == last ? readPrevious : readNext) += 1;
    EXPECT_EQ(StrayFiles(root.path()), std::vector<std::string>{});
    last = read;
  }
  std::cout << kills << " kills; " << startsOverUnfinished
            << " children started over a save stopped halfway; the start after a kill read the "
               "last saved store "
            << readPrevious << " times and the one being saved " << readNext << " times, "
            << finishedFromJournal << " times finishing it from the journal" << std::endl;
  ::testing::Test::RecordProperty("kills", kills);
  if (kills >= 200) {
    // The kills did land inside saves, before and after their commit points.
    EXPECT_GT(readPrevious, 0);
    EXPECT_GT(readNext, 0);
    EXPECT_GT(finishedFromJournal, 0);
    EXPECT_GT(startsOverUnfinished, 0);
  }
}

// One save, killed before each of its steps and halfway through each of its writes: a start
// reads the old store, byte for byte, when the kill came before the commit point, and the new
// one from then on.
TEST(StoreCrashTest, AKillAtEveryStepOfASaveLeavesTheOldStoreOrTheNewOneWhole) {
  const StoreModel before = CrashGeneration(3);  // 7 notes
  const StoreModel after = CrashGeneration(5);   // 4 notes: renumbered, every file changed
  int steps = 0;
  std::vector<Step> plan;
  {
    TempFolder root;
    PosixFileSystem posix;
    SteppedFileSystem files(posix, root.path());
    SaveModel(files, before);
    fake::FakePlatform platform(files);
    Program program(platform);
    TrayController controller(program);
    controller.start();
    ApplyModel(program, after);
    files.resetSteps();
    files.beforeStep = [&](const Step& s) { plan.push_back({s.number, s.op, s.path, nullptr}); };
    controller.saveNotes(IndexFileName);
    steps = files.steps();
  }
  ASSERT_GE(steps, 6);  // the journal, the changed text files and the index
  for (const Step& target : plan) {
    for (const bool halfway : {false, true}) {
      if (halfway && target.op != SteppedFileSystem::Op::Write)
        continue;
      SCOPED_TRACE("step " + std::to_string(target.number) + " " + target.path +
                   (halfway ? ", halfway" : ""));
      TempFolder root;
      PosixFileSystem posix;
      SteppedFileSystem files(posix, root.path());
      SaveModel(files, before);
      const auto old = StoreFiles(root.path());
      const pid_t child = StartChild([&] {
        fake::FakePlatform platform(files);
        Program program(platform);
        TrayController controller(program);
        controller.start();
        ApplyModel(program, after);
        files.resetSteps();
        files.beforeStep = [&](const Step& s) {
          if (s.number != target.number)
            return;
          if (halfway)
            files.inner().writeFileDurably(files.real(s.path),
                                           s.bytes->substr(0, s.bytes->size() / 2));
          ::kill(::getpid(), SIGKILL);
        };
        controller.saveNotes(IndexFileName);
      });
      int status = 0;
      ::waitpid(child, &status, 0);
      ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
      const bool committed = JournalCommitted(root.path());
      if (!committed) {
        EXPECT_EQ(StoreFiles(root.path()), old);
      }
      for (int start = 0; start < 2; ++start) {
        const StartResult read = StartOver(files);
        EXPECT_TRUE(read.messages.empty());
        EXPECT_EQ(read.notes, committed ? after : before) << "start " << start;
        EXPECT_EQ(StrayFiles(root.path()), std::vector<std::string>{});
        EXPECT_FALSE(JournalCommitted(root.path()));
      }
    }
  }
}

// A save stopped after its commit point, then a start that finishes it, killed before each of
// its steps and halfway through each of its writes: the start after that reads the new store.
TEST(StoreCrashTest, AKillAtEveryStepOfTheStartThatFinishesASaveLeavesTheNewStoreWhole) {
  const StoreModel before = CrashGeneration(3);
  const StoreModel after = CrashGeneration(5);
  TempFolder stopped;
  PosixFileSystem posix;
  {
    SteppedFileSystem files(posix, stopped.path());
    SaveModel(files, before);
    fake::FakePlatform platform(files);
    Program program(platform);
    TrayController controller(program);
    controller.start();
    ApplyModel(program, after);
    struct Stop {};
    int textWrites = 0;
    files.beforeStep = [&](const Step& s) {
      if (s.op == SteppedFileSystem::Op::Write && s.path.ends_with(".dat") && ++textWrites == 3)
        throw Stop{};  // the process ends here, two files of the new store in place
    };
    EXPECT_THROW(controller.saveNotes(IndexFileName), Stop);
  }
  ASSERT_TRUE(JournalPending(stopped.path()));
  const auto copyOfStopped = [&](const TempFolder& into) {
    std::filesystem::copy(stopped.path(), into.path(), std::filesystem::copy_options::recursive);
  };
  std::vector<Step> plan;
  {
    TempFolder root;
    copyOfStopped(root);
    SteppedFileSystem files(posix, root.path());
    files.beforeStep = [&](const Step& s) { plan.push_back({s.number, s.op, s.path, nullptr}); };
    EXPECT_EQ(StartOver(files).notes, after);
  }
  ASSERT_GE(plan.size(), 3u);  // the files not yet in place, the folder, the journal's removal
  for (const Step& target : plan) {
    for (const bool halfway : {false, true}) {
      if (halfway && target.op != SteppedFileSystem::Op::Write) {
        continue;
      }
      SCOPED_TRACE("step " + std::to_string(target.number) + " " + target.path +
                   (halfway ? ", halfway" : ""));
      TempFolder root;
      copyOfStopped(root);
      SteppedFileSystem files(posix, root.path());
      const pid_t child = StartChild([&] {
        files.beforeStep = [&](const Step& s) {
          if (s.number != target.number)
            return;
          if (halfway)
            files.inner().writeFileDurably(files.real(s.path),
                                           s.bytes->substr(0, s.bytes->size() / 2));
          ::kill(::getpid(), SIGKILL);
        };
        StartOver(files);
      });
      int status = 0;
      ::waitpid(child, &status, 0);
      ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
      const StartResult read = StartOver(files);
      EXPECT_TRUE(read.messages.empty());
      EXPECT_EQ(read.notes, after);
      EXPECT_EQ(StrayFiles(root.path()), std::vector<std::string>{});
    }
  }
}

}  // namespace
}  // namespace driftleaf::testing
