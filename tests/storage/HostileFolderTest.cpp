// The store on the real file system when another local user can write to the folders around
// it: that user plants links and folders of their own (as a second user account, made here when
// the tests run as root), and the store never reads or writes through them. Also the modes of
// what the store creates, FIFOs and devices among its files, and the locks against a second
// copy.

#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "StoreModel.h"
#include "StoreOnDisk.h"
#include "app/TrayController.h"
#include "fake/FakePlatform.h"
#include "notes/NoteList.h"
#include "platform/posix/InstanceLock.h"
#include "platform/posix/PosixFileSystem.h"
#include "storage/UserFolder.h"

namespace driftleaf::testing {
namespace {

namespace fs = std::filesystem;

constexpr const char* OtherUser = "driftleaf-other";

struct Account {
  uid_t uid;
  gid_t gid;
};

// The second user: made with useradd when missing; none unless the tests run as root.
std::optional<Account> SecondUser() {
  if (::geteuid() != 0)
    return std::nullopt;
  if (::getpwnam(OtherUser) == nullptr) {
    const std::string command = std::string(
                                    "useradd --system --no-create-home --shell "
                                    "/usr/sbin/nologin ") +
                                OtherUser + " >/dev/null 2>&1";
    if (std::system(command.c_str()) != 0)
      return std::nullopt;
  }
  const passwd* entry = ::getpwnam(OtherUser);
  if (entry == nullptr)
    return std::nullopt;
  return Account{entry->pw_uid, entry->pw_gid};
}

// Runs `body` as the other user in a child process; true when it returned without throwing.
bool AsOtherUser(const Account& other, const std::function<void()>& body) {
  const pid_t child = StartChild([&] {
    if (::setgroups(0, nullptr) != 0 || ::setgid(other.gid) != 0 || ::setuid(other.uid) != 0)
      throw std::runtime_error("cannot become the other user");
    body();
  });
  int status = 0;
  ::waitpid(child, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void Write(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

std::string Read(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

unsigned ModeOf(const fs::path& path) {
  struct stat info {};
  return ::lstat(path.c_str(), &info) == 0 ? info.st_mode & 07777 : 0u;
}

// One run of the program over the folder: start, then optionally add a note and save. What it
// showed and whether the save failed.
struct ProgramRun {
  std::vector<std::pair<std::string, std::string>> messages;
  std::size_t notes = 0;
  std::string saveError;  // empty when the save succeeded
};

ProgramRun StartAndSave(const std::string& root, const std::string& text) {
  PosixFileSystem posix;
  SteppedFileSystem files(posix, root);
  fake::FakePlatform platform(files);
  Program program(platform);
  TrayController controller(program);
  controller.start();
  ProgramRun run;
  run.notes = program.NoteList.size();
  if (!text.empty()) {
    AddNewNote(program);
    program.NoteList.back()->textControl().setText(text);
    try {
      controller.saveNotes(IndexFileName);
    } catch (const UserError& e) {
      run.saveError = e.what();
    }
  }
  run.messages = platform.dialogsImpl.messages;
  controller.release();
  return run;
}

class HostileFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    other_ = SecondUser();
    if (!other_)
      GTEST_SKIP() << "needs root to act as a second local user (" << OtherUser << ")";
    // A working folder every user may write to, as a shared or world-writable one is.
    fs::permissions(root_.path(), fs::perms::all | fs::perms::sticky_bit);
    fs::create_directory(data());
    fs::permissions(data(), fs::perms::all | fs::perms::sticky_bit);
    // The other user's own folder, where a redirected write would land.
    ASSERT_TRUE(AsOtherUser(*other_, [&] { fs::create_directory(theirs()); }));
    fs::permissions(theirs(), fs::perms::all);
  }
  fs::path data() const { return fs::path(root_.path()) / "Data"; }
  fs::path store() const { return data() / "alice"; }
  fs::path theirs() const { return fs::path(root_.path()) / "theirs"; }

  TempFolder root_;
  std::optional<Account> other_;
};

// The user's folder made by the other user, as a link to their own folder or as a folder of
// theirs: the start says so and reads nothing, a save writes nothing anywhere.
TEST_F(HostileFolderTest, AUserFolderThatIsALinkOrAnotherUsersIsRefused) {
  struct Case {
    const char* what;
    std::function<void()> plant;
    const char* reason;
  };
  const Case cases[] = {
      {"a link", [&] { fs::create_directory_symlink(theirs(), store()); }, "symbolic link"},
      {"their folder",
       [&] {
         fs::create_directory(store());
         fs::permissions(store(), fs::perms::all);
       },
       "belongs to another user"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(store());
    ASSERT_TRUE(AsOtherUser(*other_, c.plant));
    const ProgramRun run = StartAndSave(root_.path(), "secret text");
    ASSERT_EQ(run.messages.size(), 1u);
    EXPECT_NE(run.messages[0].second.find(c.reason), std::string::npos) << run.messages[0].second;
    EXPECT_NE(run.saveError.find(c.reason), std::string::npos) << run.saveError;
    EXPECT_TRUE(fs::is_empty(theirs()));
    if (!fs::is_symlink(store())) {
      EXPECT_TRUE(fs::is_empty(store()));
    }
  }
}

// Inside a user folder that others may write to (made so by an older copy, or by hand), the
// other user turns a store file into a link: to a file of the user's, to nowhere, or to a
// folder of theirs. No save writes through it; the user is told.
TEST_F(HostileFolderTest, NoSaveWritesThroughALinkInsideTheUserFolder) {
  const fs::path mine = fs::path(root_.path()) / "my-own-file";
  const fs::path nowhere = fs::path(root_.path()) / "made-through-a-link";
  struct Case {
    const char* name;
    fs::path target;
    bool folder;
  };
  const Case cases[] = {
      {"list.dat", mine, false},
      {"0.dat", mine, false},
      {"1.dat", nowhere, false},
      {".journal", theirs(), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(store());
    Write(mine, "the user's own file");
    ASSERT_EQ(StartAndSave(root_.path(), "first note").saveError, "");
    fs::permissions(store(), fs::perms::all);  // loose, so the other user can plant links
    fs::remove_all(store() / c.name);
    ASSERT_TRUE(AsOtherUser(*other_, [&] {
      if (c.folder)
        fs::create_directory_symlink(c.target, store() / c.name);
      else
        fs::create_symlink(c.target, store() / c.name);
    }));
    const ProgramRun run = StartAndSave(root_.path(), "second note");
    EXPECT_NE(run.saveError.find("symbolic link"), std::string::npos) << run.saveError;
    EXPECT_EQ(Read(mine), "the user's own file");
    EXPECT_FALSE(fs::exists(nowhere));
    EXPECT_TRUE(fs::is_empty(theirs()));
  }
}

// Under umask 022 every file the store creates is the user's alone and every folder open to
// the user alone; a copy set aside is no more readable than its original.
TEST_F(HostileFolderTest, WhatTheStoreCreatesIsPrivateWhateverTheUmask) {
  const mode_t old = ::umask(022);
  fs::remove_all(data());
  ASSERT_EQ(StartAndSave(root_.path(), "a note").saveError, "");
  EXPECT_EQ(ModeOf(data()), 0700u);
  EXPECT_EQ(ModeOf(store()), 0700u);
  EXPECT_EQ(ModeOf(store() / ".journal"), 0700u);
  EXPECT_EQ(ModeOf(store() / "list.dat"), 0600u);
  EXPECT_EQ(ModeOf(store() / "0.dat"), 0600u);
  // A damaged index: the store is copied aside at the next start.
  fs::permissions(store() / "0.dat", fs::perms::owner_read);
  Write(store() / "list.dat", "2.0\r\nenglish.lng\r\n1\r\nnot a number\r\n");
  fs::permissions(store() / "list.dat", static_cast<fs::perms>(0644));
  ASSERT_EQ(StartAndSave(root_.path(), "").messages.size(), 1u);
  for (const auto& entry : fs::directory_iterator(store())) {
    if (!entry.path().filename().string().starts_with("damaged-"))
      continue;
    EXPECT_EQ(ModeOf(entry.path()), 0700u);
    EXPECT_EQ(ModeOf(entry.path() / "list.dat"), 0600u);  // narrowed from 0644
    EXPECT_EQ(ModeOf(entry.path() / "0.dat"), 0400u);     // kept at 0400
  }
  ::umask(old);
}

// A FIFO or a device where a store file or the language file should be is not read: the start
// does not block or run out of memory, and it reports what it could not read.
TEST_F(HostileFolderTest, AFifoOrADeviceIsNeverRead) {
  ASSERT_EQ(StartAndSave(root_.path(), "a note").saveError, "");
  const std::string index = Read(store() / "list.dat");
  fs::remove(store() / "0.dat");
  ASSERT_EQ(::mkfifo((store() / "0.dat").c_str(), 0600), 0);
  ProgramRun run = StartAndSave(root_.path(), "");
  EXPECT_EQ(
      run.messages,
      (std::vector<std::pair<std::string, std::string>>{{"Error", "Error read file: list.dat"}}));

  fs::remove(store() / "0.dat");
  Write(store() / "0.dat", "a note");
  fs::create_symlink("/dev/zero", fs::path(root_.path()) / "english.lng");
  run = StartAndSave(root_.path(), "");
  EXPECT_EQ(run.notes, 1u);
  ASSERT_EQ(run.messages.size(), 1u);
  EXPECT_EQ(run.messages[0].first, "Error");
  EXPECT_TRUE(run.messages[0].second.starts_with("Error read file: english.lng\nCannot read "));
  EXPECT_TRUE(run.messages[0].second.ends_with("english.lng: it is not a regular file"))
      << run.messages[0].second;
}

// The store's own lock: a second copy on the same store is seen whatever session lock it
// missed, and a save while another copy holds the store is refused.
TEST(StoreLockTest, AStoreHeldByAnotherCopyIsSeenAndNotWritten) {
  TempFolder root;
  ASSERT_EQ(StartAndSave(root.path(), "a note").saveError, "");
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t holder = StartChild([&] {
    PosixFileSystem posix;
    SteppedFileSystem files(posix, root.path());
    const bool held = StoreHeldElsewhere(files, "alice");
    const char byte = held ? 'n' : 'y';
    static_cast<void>(::write(ready[1], &byte, 1));
    ::pause();
  });
  char byte = 0;
  ASSERT_EQ(::read(ready[0], &byte, 1), 1);
  EXPECT_EQ(byte, 'y');
  {
    PosixFileSystem posix;
    SteppedFileSystem files(posix, root.path());
    EXPECT_TRUE(StoreHeldElsewhere(files, "alice"));
  }
  const ProgramRun run = StartAndSave(root.path(), "written beside the other copy");
  EXPECT_NE(run.saveError.find("another copy of Driftleaf"), std::string::npos) << run.saveError;
  ::kill(holder, SIGKILL);
  ::waitpid(holder, nullptr, 0);
  ::close(ready[0]);
  ::close(ready[1]);
  PosixFileSystem posix;
  SteppedFileSystem files(posix, root.path());
  EXPECT_FALSE(StoreHeldElsewhere(files, "alice"));
}

// Without $XDG_RUNTIME_DIR the session lock is in a folder of the user's own: two copies still
// see each other, and a folder the other user made in its place (with a lock they hold) is
// not used, so it cannot make the user's copy end.
TEST_F(HostileFolderTest, TheFallbackLockIsTheUsersOwn) {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  const std::optional<std::string> saved =
      runtime ? std::optional<std::string>(runtime) : std::nullopt;
  ::unsetenv("XDG_RUNTIME_DIR");
  const std::string base = root_.path();
  {
    InstanceLock first(base);
    EXPECT_FALSE(first.isRunningAlready());
    const std::string folder = base + "/driftleaf-" + std::to_string(::geteuid());
    EXPECT_EQ(ModeOf(folder), 0700u);
    const pid_t child = ::fork();
    if (child == 0)
      ::_exit(InstanceLock(base).isRunningAlready() ? 1 : 0);
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_EQ(WEXITSTATUS(status), 1);
  }
  fs::remove_all(base + "/driftleaf-" + std::to_string(::geteuid()));
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t squatter = StartChild([&] {
    if (::setgid(other_->gid) != 0 || ::setuid(other_->uid) != 0)
      throw std::runtime_error("cannot become the other user");
    const std::string folder = base + "/driftleaf-0";
    ::mkdir(folder.c_str(), 0777);
    ::chmod(folder.c_str(), 0777);
    const int fd = ::open((folder + "/driftleaf.lock").c_str(), O_RDWR | O_CREAT, 0666);
    ::fchmod(fd, 0666);
    const char byte = ::flock(fd, LOCK_EX) == 0 ? 'y' : 'n';
    static_cast<void>(::write(ready[1], &byte, 1));
    ::pause();
  });
  char byte = 0;
  ASSERT_EQ(::read(ready[0], &byte, 1), 1);
  EXPECT_EQ(byte, 'y');
  EXPECT_FALSE(InstanceLock(base).isRunningAlready());
  ::kill(squatter, SIGKILL);
  ::waitpid(squatter, nullptr, 0);
  ::close(ready[0]);
  ::close(ready[1]);
  if (saved)
    ::setenv("XDG_RUNTIME_DIR", saved->c_str(), 1);
}

}  // namespace
}  // namespace driftleaf::testing
