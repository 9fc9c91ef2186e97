/*
 * Gives storage tests a real folder, numbered disk changes and child processes, then inspects the
 * store that is left. Copies, writes, folder creation, syncs and removals pass through step(),
 * which runs beforeStep ahead of the inner call, so a hook that throws or ends the process leaves
 * that change unmade. Reads and guardFolder() go straight through. The inspecting functions take a
 * root on the disk and bypass SteppedFileSystem, so they do not move its count.
 */
#include "StoreOnDisk.h"

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <stdexcept>

#include "storage/StoreJournal.h"

namespace driftleaf::testing {

namespace fs = std::filesystem;

TempFolder::TempFolder() {
  std::string pattern = (fs::temp_directory_path() / "driftleaf-store-XXXXXX").string();
  // mkdtemp replaces the X's in place, so the pattern has to be a writable string. It gives rights
  // to the owner alone, hence the chmod after it.
  if (::mkdtemp(pattern.data()) == nullptr)
    throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
  ::chmod(path_.c_str(), 0755);
}

TempFolder::~TempFolder() {
  std::error_code ignored;
  // A folder without owner rights could not be emptied. The iterator enters a folder only when it
  // advances, after the body has restored its rights.
  for (const auto& entry : fs::recursive_directory_iterator(path_, ignored)) {
    if (entry.is_directory(ignored))
      fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add, ignored);
  }
  fs::remove_all(path_, ignored);
}

SteppedFileSystem::SteppedFileSystem(FileSystem& inner, std::string root)
    : inner_(inner), root_(std::move(root)) {}

// The count goes up before the hook runs, so the first step is number 1 and a step that the hook
// fails still counts. The bytes pointer refers to the caller's string and must not be kept after
// the hook returns.
void SteppedFileSystem::step(Op op, const std::string& path, const std::string* bytes) {
  ++steps_;
  if (beforeStep)
    beforeStep({steps_, op, path, bytes});
}

void SteppedFileSystem::guardFolder(const std::string& path) {
  inner_.guardFolder(real(path));
}
std::optional<FileStamp> SteppedFileSystem::stamp(const std::string& path) const {
  return inner_.stamp(real(path));
}
void SteppedFileSystem::copyFile(const std::string& from, const std::string& to) {
  // A copy is reported as a write of its target with null bytes, so a hook must check the pointer
  // before using it.
  step(Op::Write, to);
  inner_.copyFile(real(from), real(to));
}
bool SteppedFileSystem::exists(const std::string& path) const {
  return inner_.exists(real(path));
}
bool SteppedFileSystem::isDirectory(const std::string& path) const {
  return inner_.isDirectory(real(path));
}
std::string SteppedFileSystem::readFile(const std::string& path) const {
  return inner_.readFile(real(path));
}
std::string SteppedFileSystem::readFileUpTo(const std::string& path, std::size_t limit) const {
  return inner_.readFileUpTo(real(path), limit);
}
void SteppedFileSystem::checkWritable(const std::string& path) const {
  inner_.checkWritable(real(path));
}
std::vector<std::string> SteppedFileSystem::listDirectory(const std::string& path) const {
  return inner_.listDirectory(real(path));
}
void SteppedFileSystem::makeDirectory(const std::string& path) {
  step(Op::MakeDirectory, path);
  inner_.makeDirectory(real(path));
}
void SteppedFileSystem::writeFileDurably(const std::string& path, const std::string& bytes) {
  step(Op::Write, path, &bytes);
  inner_.writeFileDurably(real(path), bytes);
}
void SteppedFileSystem::syncDirectory(const std::string& path) {
  step(Op::SyncDirectory, path);
  inner_.syncDirectory(real(path));
}
void SteppedFileSystem::removeFile(const std::string& path) {
  step(Op::Remove, path);
  inner_.removeFile(real(path));
}

namespace {

// A file that cannot be opened reads as empty.
std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

fs::path StoreFolder(const std::string& root) {
  return fs::path(root) / "Data" / "alice";
}

}  // namespace

// Looks at the top level only, so files inside the journal's folder do not appear; a missing store
// folder gives an empty map.
std::map<std::string, std::string> StoreFiles(const std::string& root) {
  std::map<std::string, std::string> files;
  std::error_code ignored;
  for (const auto& entry : fs::directory_iterator(StoreFolder(root), ignored)) {
    const std::string name = entry.path().filename().string();
    if (entry.is_regular_file() && !name.starts_with("."))  // the lock file left out
      files[name] = ReadAll(entry.path());
  }
  return files;
}

bool JournalCommitted(const std::string& root) {
  const fs::path log = StoreFolder(root) / StoreJournal::JournalFolder / StoreJournal::LogName;
  return fs::exists(log) && !StoreJournal::Unseal(ReadAll(log)).empty();
}

// One journalled file that is missing or differs is enough. Once all are in place this is false
// even while the log is still sealed, when JournalCommitted() remains true.
bool JournalPending(const std::string& root) {
  const fs::path log = StoreFolder(root) / StoreJournal::JournalFolder / StoreJournal::LogName;
  if (!fs::exists(log))
    return false;
  const auto files = StoreFiles(root);
  for (const StoreFile& f : StoreJournal::Unseal(ReadAll(log))) {
    const auto it = files.find(f.name);
    if (it == files.end() || it->second != f.bytes)
      return true;
  }
  return false;
}

std::vector<std::string> StrayFiles(const std::string& root) {
  // Matched against the whole path relative to the store: "12.dat" passes, while "12.dat.tmp" and
  // "sub/12.dat" are stray. A log that still has bytes is reported too.
  const std::regex storeName("list\\.dat|[0-9]+\\.dat");
  std::vector<std::string> stray;
  std::error_code ignored;
  for (const auto& entry : fs::recursive_directory_iterator(StoreFolder(root), ignored)) {
    const std::string name = fs::relative(entry.path(), StoreFolder(root)).string();
    const bool journalFolder = name == StoreJournal::JournalFolder && entry.is_directory();
    // The journal's file stays between saves, empty once nothing is left to install.
    const bool emptyJournal =
        name == std::string(StoreJournal::JournalFolder) + "/" + StoreJournal::LogName &&
        entry.is_regular_file() && entry.file_size() == 0;
    const bool lockFile = name == ".lock";
    if (!journalFolder && !emptyJournal && !lockFile &&
        !(entry.is_regular_file() && std::regex_match(name, storeName)))
      stray.push_back(name);
  }
  return stray;
}

// Returns without waiting, so the caller has to reap the child. The exit code is 1 when the body
// throws.
pid_t StartChild(const std::function<void()>& body) {
  const pid_t child = ::fork();
  if (child == 0) {
    int code = 0;
    // An exception must not leave this block, or the child would unwind into its copy of the test
    // runner. _exit likewise skips the exit handlers and buffers inherited from the parent.
    try {
      body();
    } catch (...) {
      code = 1;
    }
    ::_exit(code);
  }
  return child;
}

std::string RunInChild(const std::function<std::string()>& body) {
  int fds[2];
  if (::pipe(fds) != 0)
    return "pipe failed";
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(fds[0]);
    std::string report;
    try {
      report = body();
    } catch (const std::exception& e) {
      report = std::string("child threw: ") + e.what();
    } catch (...) {
      report = "child threw";
    }
    // write may take only part of the report, so the loop goes on from what was accepted.
    for (std::size_t done = 0; done < report.size();) {
      const ssize_t n = ::write(fds[1], report.data() + done, report.size() - done);
      if (n <= 0)
        break;
      done += static_cast<std::size_t>(n);
    }
    ::_exit(0);
  }
  ::close(fds[1]);
  std::string report;
  char buffer[4096];
  // Reading ends when no write end is open, which is why the parent closes its own first. Waiting
  // for the child before reading would hang on a report larger than the pipe holds.
  for (ssize_t n; (n = ::read(fds[0], buffer, sizeof buffer)) > 0;)
    report.append(buffer, static_cast<std::size_t>(n));
  ::close(fds[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  // A child killed by a signal has not exited in this sense, so any text it sent is dropped for
  // the raw wait status.
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
    return "child ended abnormally (status " + std::to_string(status) + ")";
  return report;
}

}  // namespace driftleaf::testing
