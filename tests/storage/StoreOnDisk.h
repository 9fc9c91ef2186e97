#pragma once
// The store on the real file system, for the tests of its promises: a temporary folder, a file
// system rooted in it whose every call that changes the disk is a numbered step a test can act
// on, and child processes that can be killed.

#include <sys/types.h>

#include <functional>
#include <map>
#include <string>

#include "platform/FileSystem.h"

namespace driftleaf::testing {

class TempFolder {
 public:
  TempFolder();  // a new folder that every user may enter
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

// Passes every call on to another file system with the paths taken inside a root folder.
class SteppedFileSystem final : public FileSystem {
 public:
  enum class Op { MakeDirectory, Write, SyncDirectory, Remove };
  struct Step {
    int number;  // from 1, counted from the last resetSteps()
    Op op;
    std::string path;                    // inside the root
    const std::string* bytes = nullptr;  // a write's bytes
  };

  SteppedFileSystem(FileSystem& inner, std::string root);

  void guardFolder(const std::string& path) override;
  std::optional<FileStamp> stamp(const std::string& path) const override;
  void copyFile(const std::string& from, const std::string& to) override;
  bool exists(const std::string& path) const override;
  bool isDirectory(const std::string& path) const override;
  std::string readFile(const std::string& path) const override;
  std::string readFileUpTo(const std::string& path, std::size_t limit) const override;
  void checkWritable(const std::string& path) const override;
  std::vector<std::string> listDirectory(const std::string& path) const override;
  void makeDirectory(const std::string& path) override;
  void writeFileDurably(const std::string& path, const std::string& bytes) override;
  void syncDirectory(const std::string& path) override;
  void removeFile(const std::string& path) override;

  std::string real(const std::string& path) const { return root_ + "/" + path; }
  FileSystem& inner() { return inner_; }
  void resetSteps() { steps_ = 0; }
  int steps() const { return steps_; }

  // Runs before each call that changes the disk; it may throw FileError (an injected failure)
  // or end the process.
  std::function<void(const Step&)> beforeStep;

 private:
  void step(Op op, const std::string& path, const std::string* bytes = nullptr);

  FileSystem& inner_;
  std::string root_;
  int steps_ = 0;
};

// The bytes of every file of the store Data/alice below `root`, by name, the journal left out.
std::map<std::string, std::string> StoreFiles(const std::string& root);
// True when the store's journal is whole and sealed: a save got past its commit point.
bool JournalCommitted(const std::string& root);
// True when the journal is committed and a file does not hold its journalled bytes yet: a save
// was stopped while it replaced the files.
bool JournalPending(const std::string& root);
// The names below Data/alice that are neither store files nor the journal's folder and its
// emptied file.
std::vector<std::string> StrayFiles(const std::string& root);

// Runs `body` in a child process, which ends with _exit(0) when it returns.
pid_t StartChild(const std::function<void()>& body);
// Runs `body` in a child and returns the text it returned; "child ended abnormally" and how
// when it did not return.
std::string RunInChild(const std::function<std::string()>& body);

}  // namespace driftleaf::testing
