// The POSIX file system and the single-instance lock, on real files in a temporary folder.

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "platform/posix/InstanceLock.h"
#include "platform/posix/PosixFileSystem.h"

namespace driftleaf {
namespace {

namespace fs = std::filesystem;

// Exercises the POSIX file calls and the instance lock against a real folder that SetUp makes
// afresh for the test and TearDown deletes. Tests compare exact bytes, or the exact text of the
// FileError thrown. Where the user's identity or a process's lifetime matters, a forked child does
// the work and answers through a pipe or its exit status. The lock tests derive their fixture from
// this one and point XDG_RUNTIME_DIR at the same folder, so the base SetUp has to run first and
// the base TearDown last.
class PosixFileSystemTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "driftleaf-posix-XXXXXX").string();
    // mkdtemp overwrites the six X characters in place, so it needs a mutable buffer, and root_
    // takes the name only after that.
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    root_ = pattern;
  }
  void TearDown() override {
    // Removing entries needs write and search permission on the folder, so the owner's bits are
    // put back in case a test took them away.
    fs::permissions(root_, fs::perms::owner_all, fs::perm_options::add);
    fs::remove_all(root_);
  }
  std::string path(const std::string& name) const { return root_ + "/" + name; }

  std::string root_;
  PosixFileSystem files_;
};

// Runs `step` in a child process whose permissions are those of an ordinary user (root is
// dropped to "nobody", whom a read-only folder stops) and returns the FileError text it got,
// or "no error".
std::string errorAsUnprivilegedUser(const std::function<void()>& step) {
  int pipeFds[2];
  if (::pipe(pipeFds) != 0) {
    return "pipe failed";
  }
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(pipeFds[0]);
    std::string message = "no error";
    // The group goes first: once setuid has given up root, setgid would no longer be permitted. A
    // run that is not root skips both calls and keeps its own identity.
    if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) {
      message = "cannot drop privileges";
    } else {
      try {
        step();
      } catch (const FileError& e) {
        message = e.what();
      }
    }
    // The child shares no memory with the parent after fork, so the text travels through the pipe.
    // It then leaves by _exit, which skips the exit handlers and unflushed stdio buffers copied
    // from the test process.
    const ssize_t ignored = ::write(pipeFds[1], message.data(), message.size());
    static_cast<void>(ignored);
    ::_exit(0);
  }
  ::close(pipeFds[1]);
  std::string message;
  char buffer[512];
  ssize_t n = 0;
  // read returns 0 only once no write end is open, which is why the parent closes its own copy
  // before this loop. Draining the pipe before waitpid also keeps a child with a long message from
  // blocking forever.
  while ((n = ::read(pipeFds[0], buffer, sizeof buffer)) > 0) {
    message.append(buffer, static_cast<std::size_t>(n));
  }
  ::close(pipeFds[0]);
  ::waitpid(child, nullptr, 0);
  return message;
}

TEST_F(PosixFileSystemTest, WritesReadsListsAndRemoves) {
  files_.makeDirectory(path("Data"));
  // The NUL is appended as a char, because inside a literal it would cut the string short. It and
  // the CR LF pairs show that content is neither treated as a C string nor translated.
  const std::string bytes = std::string("line 1\r\nzwei \xC3\xBC\r\n") + '\0' + "end";
  files_.writeFileDurably(path("Data/0.dat"), bytes);
  files_.writeFileDurably(path("Data/list.dat"), "");
  files_.syncDirectory(path("Data"));

  EXPECT_EQ(files_.readFile(path("Data/0.dat")), bytes);
  EXPECT_EQ(files_.readFile(path("Data/list.dat")), "");
  EXPECT_TRUE(files_.isDirectory(path("Data")));
  EXPECT_FALSE(files_.isDirectory(path("Data/0.dat")));
  auto names = files_.listDirectory(path("Data"));
  // The system returns directory entries in no fixed order.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"0.dat", "list.dat"}));

  files_.writeFileDurably(path("Data/0.dat"), "short");  // truncates the longer content
  EXPECT_EQ(files_.readFile(path("Data/0.dat")), "short");

  files_.removeFile(path("Data/0.dat"));
  files_.removeFile(path("Data/list.dat"));
  EXPECT_TRUE(files_.listDirectory(path("Data")).empty());
}

TEST_F(PosixFileSystemTest, ReadsAndWritesBeyondOneBuffer) {
  // 3,145,745 bytes: the odd 17 leave a partial last block, and the different final byte exposes a
  // lost or misplaced tail.
  std::string bytes(3 * 1024 * 1024 + 17, 'x');
  bytes.back() = 'y';
  files_.writeFileDurably(path("big.dat"), bytes);
  EXPECT_EQ(files_.readFile(path("big.dat")), bytes);
}

// Every failing call throws FileError naming the path and the system's reason.
TEST_F(PosixFileSystemTest, FailuresNameThePathAndTheReason) {
  const std::string missing = path("missing/list.dat");
  struct Case {
    const char* what;
    std::function<void()> call;
    std::string expected;
  };
  // The first six rows fail because a folder on the path, or the target itself, does not exist.
  // /dev/full can be opened and refuses the data instead, so it covers a failure that comes after
  // a successful open.
  const Case cases[] = {
      {"write", [&] { files_.writeFileDurably(missing, "x"); },
       "Cannot write " + missing + ": No such file or directory"},
      {"read", [&] { static_cast<void>(files_.readFile(missing)); },
       "Cannot open " + missing + ": No such file or directory"},
      {"list", [&] { static_cast<void>(files_.listDirectory(path("missing"))); },
       "Cannot list " + path("missing") + ": No such file or directory"},
      {"mkdir", [&] { files_.makeDirectory(path("missing/sub")); },
       "Cannot create folder " + path("missing/sub") + ": No such file or directory"},
      {"sync", [&] { files_.syncDirectory(path("missing")); },
       "Cannot flush folder " + path("missing") + ": No such file or directory"},
      {"remove", [&] { files_.removeFile(missing); },
       "Cannot remove " + missing + ": No such file or directory"},
      {"full disk", [&] { files_.writeFileDurably("/dev/full", "x"); },
       "Cannot write /dev/full: No space left on device"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    try {
      c.call();
      ADD_FAILURE() << "no FileError";
    } catch (const FileError& e) {
      EXPECT_EQ(std::string(e.what()), c.expected);
    }
  }
}

TEST_F(PosixFileSystemTest, ReadOnlyFolderRefusesWrites) {
  files_.makeDirectory(path("ro"));
  ASSERT_EQ(::chmod(path("ro").c_str(), 0555), 0);
  // mkdtemp creates the folder with mode 0700. Without this the unprivileged user would be stopped
  // at root_, and the same "Permission denied" would say nothing about the read-only folder.
  ASSERT_EQ(::chmod(root_.c_str(), 0755), 0);
  const std::string target = path("ro/list.dat");
  EXPECT_EQ(errorAsUnprivilegedUser([&] { files_.writeFileDurably(target, "x"); }),
            "Cannot write " + target + ": Permission denied");
  EXPECT_FALSE(files_.exists(target));
}

// What a save checks before its commit point, inside the private folder: a write would be
// refused, with the words the write itself uses, for a link (dangling or not), a folder, a
// FIFO, a file or folder the user may not write; a missing file in a writable folder or a file
// of the user's own passes, and nothing is changed.
TEST_F(PosixFileSystemTest, CheckWritableRefusesWhatAWriteWouldRefuse) {
  files_.makeDirectory(path("store"));
  files_.guardFolder(path("store"));
  files_.writeFileDurably(path("store/mine.dat"), "mine");
  ASSERT_EQ(::symlink(path("nowhere").c_str(), path("store/dangling.dat").c_str()), 0);
  ASSERT_EQ(::symlink(path("store/mine.dat").c_str(), path("store/link.dat").c_str()), 0);
  files_.makeDirectory(path("store/folder.dat"));
  // Opening a FIFO for writing blocks until a reader appears, so a check that simply opened it
  // could hang here.
  ASSERT_EQ(::mkfifo(path("store/fifo.dat").c_str(), 0600), 0);
  const struct {
    const char* name;
    const char* reason;  // none: the write may go ahead
  } cases[] = {{"new.dat", nullptr},
               {"mine.dat", nullptr},
               {"dangling.dat", "it is a symbolic link"},
               {"link.dat", "it is a symbolic link"},
               {"folder.dat", "it is a folder"},
               {"fifo.dat", "it is not a regular file"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string target = path(std::string("store/") + c.name);
    try {
      files_.checkWritable(target);
      EXPECT_EQ(c.reason, nullptr) << "passed";
    } catch (const FileError& e) {
      // A null reason means the call had to pass. The fatal assertion also keeps the null pointer
      // from reaching the string concatenation below.
      ASSERT_NE(c.reason, nullptr) << e.what();
      EXPECT_EQ(std::string(e.what()), "Cannot write " + target + ": " + c.reason);
    }
  }
  EXPECT_FALSE(fs::exists(path("store/new.dat")));
  // Creating a file through the dangling link would have made this one.
  EXPECT_FALSE(fs::exists(path("nowhere")));
  EXPECT_EQ(files_.readFile(path("store/mine.dat")), "mine");
  // A folder or a file the user may not write.
  ASSERT_EQ(::chmod(root_.c_str(), 0755), 0);
  ASSERT_EQ(::chmod(path("store").c_str(), 0755), 0);
  // Others may now enter the folder and read the file but write neither, so new.dat is refused by
  // the folder's mode and mine.dat by its own.
  ASSERT_EQ(::chmod(path("store/mine.dat").c_str(), 0644), 0);
  for (const char* name : {"new.dat", "mine.dat"}) {
    const std::string target = path(std::string("store/") + name);
    EXPECT_EQ(errorAsUnprivilegedUser([&] {
                PosixFileSystem theirs;
                theirs.checkWritable(target);
              }),
              "Cannot write " + target + ": Permission denied");
  }
}

// A file meant to be small is refused past its limit, also one that says it is empty and
// never ends.
TEST_F(PosixFileSystemTest, ReadFileUpToStopsPastTheLimit) {
  files_.writeFileDurably(path("small.lng"), std::string(100, 'x'));
  EXPECT_EQ(files_.readFileUpTo(path("small.lng"), 100), std::string(100, 'x'));
  // The limit is inclusive: 100 bytes pass at 100 and fail at 99. The /proc file reports size 0
  // yet delivers data, so the reported size alone cannot enforce the limit.
  for (const std::string& file : {path("small.lng"), std::string("/proc/self/pagemap")}) {
    SCOPED_TRACE(file);
    try {
      static_cast<void>(files_.readFileUpTo(file, 99));
      ADD_FAILURE() << "read whole";
    } catch (const FileError& e) {
      EXPECT_EQ(std::string(e.what()), "Cannot read " + file + ": it holds more than 99 bytes");
    }
  }
}

// The variable is changed for the whole process and inherited by forked children, so parent and
// child compete for the same lock file, away from the user's real runtime folder.
class InstanceMutexTest : public PosixFileSystemTest {
 protected:
  void SetUp() override {
    PosixFileSystemTest::SetUp();
    const char* old = std::getenv("XDG_RUNTIME_DIR");
    if (old != nullptr) {
      // Copied because the following setenv may invalidate the pointer getenv returned.
      oldRuntimeDir_ = old;
    }
    ::setenv("XDG_RUNTIME_DIR", root_.c_str(), 1);
  }
  void TearDown() override {
    if (oldRuntimeDir_) {
      ::setenv("XDG_RUNTIME_DIR", oldRuntimeDir_->c_str(), 1);
    } else {
      ::unsetenv("XDG_RUNTIME_DIR");
    }
    PosixFileSystemTest::TearDown();
  }
  // Empty when the variable was not set, in which case TearDown unsets it; a variable set to an
  // empty text is restored as such.
  std::optional<std::string> oldRuntimeDir_;
};

// Exit status 1 when a fresh InstanceLock in a child process sees another copy running.
bool childSeesRunningCopy() {
  const pid_t child = ::fork();
  if (child == 0) {
    InstanceLock mutex;
    ::_exit(mutex.isRunningAlready() ? 1 : 0);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  // A child that dies from a signal counts as not having seen another copy.
  return WIFEXITED(status) && WEXITSTATUS(status) == 1;
}

TEST_F(InstanceMutexTest, SecondCopySeesTheFirstUntilItEnds) {
  EXPECT_FALSE(childSeesRunningCopy());
  {
    InstanceLock first;
    EXPECT_FALSE(first.isRunningAlready());
    EXPECT_TRUE(childSeesRunningCopy());
    struct stat info {};
    ASSERT_EQ(::stat(path("driftleaf.lock").c_str(), &info), 0);
    // The mask drops the file type bits and leaves the permissions.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
  }
  EXPECT_FALSE(childSeesRunningCopy());
}

TEST_F(InstanceMutexTest, KilledHolderFreesTheLock) {
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t holder = ::fork();
  if (holder == 0) {
    InstanceLock mutex;
    const char held = mutex.isRunningAlready() ? 'n' : 'y';
    const ssize_t ignored = ::write(ready[1], &held, 1);
    static_cast<void>(ignored);
    // pause returns after a handled signal, so the loop keeps the holder alive until it is killed.
    for (;;) {
      ::pause();
    }
  }
  ::close(ready[1]);
  char held = 0;
  // Waits until the child has tried for the lock. With the parent's write end closed, a child that
  // dies early makes this return 0 and fail rather than hang.
  ASSERT_EQ(::read(ready[0], &held, 1), 1);
  ::close(ready[0]);
  EXPECT_EQ(held, 'y');
  EXPECT_TRUE(InstanceLock().isRunningAlready());

  ::kill(holder, SIGKILL);
  ::waitpid(holder, nullptr, 0);
  // The waitpid above matters: SIGKILL takes effect asynchronously, and the lock is certain to be
  // free only once the holder has ended. The temporary in the earlier check is destroyed with its
  // statement, so it holds nothing here.
  EXPECT_FALSE(InstanceLock().isRunningAlready());
}

// When the lock file cannot be opened, the answer is "not running", so a broken runtime folder
// does not prevent a start.
TEST_F(InstanceMutexTest, UnusableLockFileLetsTheProgramRun) {
  ::setenv("XDG_RUNTIME_DIR", path("no-such-folder").c_str(), 1);
  EXPECT_FALSE(InstanceLock().isRunningAlready());
  ::setenv("XDG_RUNTIME_DIR", root_.c_str(), 1);
  ASSERT_EQ(::symlink("elsewhere", path("driftleaf.lock").c_str()), 0);  // refused: O_NOFOLLOW
  EXPECT_FALSE(InstanceLock().isRunningAlready());
  // The relative link resolves inside root_, so following it while creating the lock file would
  // have left this file behind.
  EXPECT_FALSE(fs::exists(path("elsewhere")));
}

}  // namespace
}  // namespace driftleaf
