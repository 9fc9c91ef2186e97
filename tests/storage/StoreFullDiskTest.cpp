// Saves into a tiny file system (a tmpfs of its own, mounted in a private mount namespace so
// that nothing outlives the test) with every amount of free space from none to enough: each
// save succeeds or is reported as failed; the old store stays byte-identical unless the save
// got past its commit point; a start while the disk is still full, and one after space is
// freed, read the old store or the new one whole, and leave no temporary file.

#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "StoreModel.h"
#include "StoreOnDisk.h"
#include "app/TrayController.h"
#include "fake/FakePlatform.h"
#include "platform/posix/PosixFileSystem.h"

namespace driftleaf::testing {
namespace {

namespace fs = std::filesystem;

std::size_t PageSize() {
  return static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
}

constexpr const char* SkipTag = "SKIP: ";

// A private tmpfs of `size` bytes on `where`; empty on success, else why it is not possible.
std::string MountTinyFileSystem(const std::string& where, std::size_t size) {
  const bool root = ::geteuid() == 0;
  const uid_t uid = ::geteuid();
  const gid_t gid = ::getegid();
  if (::unshare(root ? CLONE_NEWNS : CLONE_NEWUSER | CLONE_NEWNS) != 0)
    return std::string("cannot make a mount namespace: ") + std::strerror(errno);
  if (!root) {
    std::ofstream("/proc/self/setgroups") << "deny";
    std::ofstream("/proc/self/uid_map") << "0 " << uid << " 1";
    std::ofstream("/proc/self/gid_map") << "0 " << gid << " 1";
  }
  if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
    return std::string("cannot make the mounts private: ") + std::strerror(errno);
  const std::string options = "size=" + std::to_string(size) + ",mode=0755";
  if (::mount("driftleaf-full", where.c_str(), "tmpfs", 0, options.c_str()) != 0)
    return std::string("cannot mount a tmpfs: ") + std::strerror(errno);
  return {};
}

// Fills the file system with one-page files until it is full, then frees `pages` of them.
std::vector<std::string> FillLeaving(const std::string& where, std::size_t pages) {
  PosixFileSystem posix;
  std::vector<std::string> fillers;
  const std::string page(PageSize(), 'f');
  for (int i = 0;; ++i) {
    const std::string path = where + "/fill-" + std::to_string(i);
    try {
      posix.writeFileDurably(path, page);
      fillers.push_back(path);
    } catch (const FileError&) {
      fs::remove(path);
      break;
    }
  }
  for (std::size_t i = 0; i < pages && !fillers.empty(); ++i) {
    fs::remove(fillers.back());
    fillers.pop_back();
  }
  return fillers;
}

// Runs in the child; returns the failures found, one per line.
std::string SaveIntoAFullDisk(const std::string& where) {
  if (const std::string why = MountTinyFileSystem(where, 128 * PageSize()); !why.empty())
    return SkipTag + why;
  const StoreModel before = Generation(1, 20, 100);               // one page a file
  const StoreModel after = Generation(2, 20, PageSize() + 1000);  // two pages a file
  std::ostringstream failures;
  int failed = 0, failedAfterCommit = 0, saved = 0;
  for (std::size_t free = 0; free <= 72; ++free) {
    const std::string at = "with " + std::to_string(free) + " pages free: ";
    for (const auto& entry : fs::directory_iterator(where))
      fs::remove_all(entry.path());
    PosixFileSystem posix;
    SteppedFileSystem files(posix, where);
    SaveModel(files, before);
    const auto old = StoreFiles(where);
    std::vector<std::string> fillers = FillLeaving(where, free);
    bool committed = false;
    {
      fake::FakePlatform platform(files);
      Program program(platform);
      TrayController controller(program);
      controller.start();
      ApplyModel(program, after);
      try {
        controller.saveNotes(IndexFileName);
        ++saved;
        committed = true;
      } catch (const UserError&) {
        ++failed;
        committed = JournalCommitted(where);
        failedAfterCommit += committed ? 1 : 0;
        if (!committed && StoreFiles(where) != old)
          failures << at << "a save that failed before its commit point changed the store\n";
      }
      if (ModelOf(program) != after)
        failures << at << "the notes in memory changed\n";
    }
    const StoreModel& expected = committed ? after : before;
    if (StartOver(files).notes != expected)
      failures << at << "a start on the full disk read another store\n";
    for (const std::string& filler : fillers)
      fs::remove(filler);
    const StartResult start = StartOver(files);
    if (start.notes != expected || !start.messages.empty())
      failures << at << "a start with space again read another store\n";
    if (!StrayFiles(where).empty())
      failures << at << "a temporary file survived a start: " << StrayFiles(where)[0] << "\n";
  }
  // Every kind of outcome was met: the range of free space reaches from too little for the
  // journal, through a failure while the files are replaced, to enough.
  if (failed == 0 || failedAfterCommit == 0 || saved == 0) {
    failures << "outcomes: " << failed << " failed (" << failedAfterCommit
             << " after the commit point), " << saved << " saved\n";
  }
  return failures.str();
}

TEST(StoreFullDiskTest, EverySaveIntoAFullDiskIsWholeOrReportedAndKeepsTheOldStore) {
  TempFolder mountPoint;
  const std::string report = RunInChild([&] { return SaveIntoAFullDisk(mountPoint.path()); });
  if (report.starts_with(SkipTag))
    GTEST_SKIP() << report.substr(std::strlen(SkipTag));
  EXPECT_EQ(report, "");
}

}  // namespace
}  // namespace driftleaf::testing
