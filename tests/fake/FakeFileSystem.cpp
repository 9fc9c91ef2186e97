/*
 * Keeps a file system in memory, with files, folders and other entries in separate containers
 * keyed by full path. Operations the program calls to change something first pass check(), which
 * raises planned faults and guards read-only folders, then test the path, and only then change the
 * state and add a line to the log. The test's own setup calls (put, putOther, vanish) skip both
 * the checks and the log. Planned faults are used up as they fire, so the order of calls decides
 * which operation they hit.
 */
#include "fake/FakeFileSystem.h"

#include <algorithm>
#include <new>

namespace driftleaf::fake {

namespace {

// "a/b/c" gives "a/b"; both "c" and "/a" give an empty string, which ends the loops that climb to
// the top.
std::string Parent(const std::string& path) {
  const auto slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

// The slash test keeps siblings apart: "data/x" is below "data", but "data2/x" is not, and neither
// is "data" itself.
bool Below(const std::string& path, const std::string& folder) {
  return path.size() > folder.size() && path.compare(0, folder.size(), folder) == 0 &&
         path[folder.size()] == '/';
}

}  // namespace

// Planned faults come before the read-only test, so a fault can fire on a path that could not be
// changed anyway.
void FakeFileSystem::check(Op op, const std::string& path) const {
  for (auto it = faults_.begin(); it != faults_.end(); ++it) {
    if (it->op != op || !path.ends_with(it->pathPart))
      continue;
    // Each match uses up one skip: with skip 2, two matching calls pass this fault and the third
    // sets it off.
    if (it->skip-- > 0)
      continue;
    // Copied first, because erasing the fault invalidates the iterator. Once erased, the fault
    // does not fire again.
    const bool crash = it->crash;
    faults_.erase(it);
    if (crash)
      throw SimulatedCrash{};
    throw FileError("Injected failure on " + path);
  }
  if (op == Op::Read)
    return;
  for (const std::string& folder : readOnly_) {
    if (path == folder || Below(path, folder)) {
      throw FileError("Cannot change " + path + ": Read-only file system");
    }
  }
}

// Only the direct parent has to exist. A bare name without a slash has none and is accepted.
void FakeFileSystem::requireFolder(const std::string& path) const {
  const std::string parent = Parent(path);
  if (!parent.empty() && !dirs_.contains(parent)) {
    throw FileError("Cannot use " + path + ": No such file or directory");
  }
}

void FakeFileSystem::store(const std::string& path, std::string bytes) {
  files_[path] = std::move(bytes);
  // Every store gives a new inode number, even over an existing file, so a stamp shows a rewrite
  // that left the size unchanged.
  inodes_[path] = nextInode_++;
}

void FakeFileSystem::guardFolder(const std::string& path) {
  if (!dirs_.contains(path))
    throw FileError("Cannot use " + path + ": No such file or directory");
  if (held_.contains(path))
    throw FolderInUse("Cannot use " + path + ": another copy of Driftleaf is using it");
  // Recorded only after both tests pass; a refused folder leaves the previous value in place.
  guarded_ = path;
}

// Folders and other entries carry only their kind; size and inode are filled in for files alone.
// No planned fault is consulted.
std::optional<FileStamp> FakeFileSystem::stamp(const std::string& path) const {
  FileStamp s;
  if (dirs_.contains(path)) {
    s.kind = FileStamp::Kind::Folder;
    return s;
  }
  if (others_.contains(path))
    return s;  // Kind::Other
  const auto it = files_.find(path);
  if (it == files_.end())
    return std::nullopt;
  s.kind = FileStamp::Kind::File;
  s.size = it->second.size();
  s.inode = inodes_.at(path);
  return s;
}

void FakeFileSystem::copyFile(const std::string& from, const std::string& to) {
  // The source is read first, so a missing source or a read fault shows before any write fault on
  // the target is used up.
  std::string bytes = readFile(from);
  check(Op::Write, to);
  requireFolder(to);
  // Unlike writeFileDurably, a copy refuses to replace anything already there.
  if (exists(to))
    throw FileError("Cannot write " + to + ": File exists");
  store(to, std::move(bytes));
  ++writes_;
  log_.push_back("copy " + from + " " + to);
}

bool FakeFileSystem::exists(const std::string& path) const {
  return files_.contains(path) || dirs_.contains(path) || others_.contains(path);
}

bool FakeFileSystem::isDirectory(const std::string& path) const {
  return dirs_.contains(path);
}

std::string FakeFileSystem::readFileUpTo(const std::string& path, std::size_t limit) const {
  std::string bytes = readFile(path);
  // The limit itself is allowed: with limit 10, ten bytes are returned and eleven throw.
  if (bytes.size() > limit)
    throw FileTooLarge("Cannot read " + path + ": it holds more than " + std::to_string(limit) +
                       " bytes");
  return bytes;
}

// Tests the path without calling check(), so asking does not use up a fault planned for the write
// that follows.
void FakeFileSystem::checkWritable(const std::string& path) const {
  if (others_.contains(path))
    throw FileError("Cannot write " + path + ": it is a symbolic link");
  if (dirs_.contains(path))
    throw FileError("Cannot write " + path + ": it is a folder");
  for (const std::string& folder : readOnly_) {
    if (path == folder || Below(path, folder))
      throw FileError("Cannot write " + path + ": Read-only file system");
  }
  requireFolder(path);
}

// Makes the next readFile of a path with this ending throw std::bad_alloc, once.
void FakeFileSystem::exhaustMemoryOn(std::string pathPart) {
  memoryFaults_.push_back(std::move(pathPart));
}

void FakeFileSystem::putOther(const std::string& path) {
  for (std::string dir = Parent(path); !dir.empty(); dir = Parent(dir))
    dirs_.insert(dir);
  // Removes a file of the same name, which stamp and readFile would otherwise treat differently
  // from exists.
  files_.erase(path);
  others_.insert(path);
}

std::string FakeFileSystem::readFile(const std::string& path) const {
  // Comes before the other tests, so it fires even when the path does not exist. A symbolic link
  // is then refused before check(), which leaves a planned read fault waiting.
  for (auto it = memoryFaults_.begin(); it != memoryFaults_.end(); ++it) {
    if (path.ends_with(*it)) {
      memoryFaults_.erase(it);
      throw std::bad_alloc();
    }
  }
  if (others_.contains(path))
    throw FileError("Cannot open " + path + ": it is a symbolic link");
  check(Op::Read, path);
  const auto it = files_.find(path);
  if (it == files_.end())
    throw FileError("Cannot read " + path + ": No such file or directory");
  return it->second;
}

std::vector<std::string> FakeFileSystem::listDirectory(const std::string& path) const {
  if (!dirs_.contains(path))
    throw FileError("Cannot list " + path);
  std::vector<std::string> names;
  const auto add = [&](const std::string& entry) {
    // Only direct children are listed, by bare name: for "a", the entry "a/b" gives "b" and
    // "a/b/c" is passed over.
    if (Parent(entry) == path)
      names.push_back(entry.substr(path.size() + 1));
  };
  for (const auto& [name, bytes] : files_)
    add(name);
  for (const std::string& dir : dirs_)
    add(dir);
  for (const std::string& other : others_)
    add(other);
  return names;
}

void FakeFileSystem::makeDirectory(const std::string& path) {
  check(Op::MakeDirectory, path);
  requireFolder(path);
  if (exists(path))
    throw FileError("Cannot create " + path + ": File exists");
  dirs_.insert(path);
  log_.push_back("mkdir " + path);
}

void FakeFileSystem::writeFileDurably(const std::string& path, const std::string& bytes) {
  try {
    check(Op::Write, path);
  } catch (const SimulatedCrash&) {
    // A crash in the middle of a write leaves the file cut short.
    if (dirs_.contains(Parent(path)) || Parent(path).empty())
      store(path, bytes.substr(0, bytes.size() / 2));
    throw;
  }
  requireFolder(path);
  if (dirs_.contains(path))
    throw FileError("Cannot write " + path + ": Is a directory");
  if (others_.contains(path))
    throw FileError("Cannot write " + path + ": it is a symbolic link");
  store(path, bytes);
  ++writes_;
  log_.push_back("write " + path);
}

void FakeFileSystem::syncDirectory(const std::string& path) {
  check(Op::SyncDirectory, path);
  if (!dirs_.contains(path))
    throw FileError("Cannot flush " + path);
  // The entry's place in the log shows whether the flush came before or after a given write.
  log_.push_back("sync " + path);
}

void FakeFileSystem::removeFile(const std::string& path) {
  check(Op::Remove, path);
  // The second erase runs only when no file was found. Folders are in neither container, so trying
  // to remove one throws.
  if (files_.erase(path) == 0 && others_.erase(path) == 0)
    throw FileError("Cannot remove " + path);
  log_.push_back("remove " + path);
}

// The fault waits until an operation of this kind meets a path with this ending, after letting
// `skip` such calls through.
void FakeFileSystem::failOn(Op op, std::string pathPart, int skip) {
  faults_.push_back({op, std::move(pathPart), skip, false});
}

void FakeFileSystem::crashOn(Op op, std::string pathPart, int skip) {
  faults_.push_back({op, std::move(pathPart), skip, true});
}

// Creates every missing parent, so no folder has to be made first, and it works inside read-only
// folders too.
void FakeFileSystem::put(const std::string& path, const std::string& bytes) {
  for (std::string dir = Parent(path); !dir.empty(); dir = Parent(dir))
    dirs_.insert(dir);
  store(path, bytes);
}

// Takes the entry and everything below it, and does nothing when there is no such path.
void FakeFileSystem::vanish(const std::string& path) {
  std::erase_if(others_, [&](const std::string& o) { return o == path || Below(o, path); });
  std::erase_if(files_, [&](const auto& f) { return f.first == path || Below(f.first, path); });
  std::erase_if(dirs_, [&](const std::string& d) { return d == path || Below(d, path); });
}

std::optional<std::string> FakeFileSystem::contents(const std::string& path) const {
  const auto it = files_.find(path);
  if (it == files_.end())
    return std::nullopt;
  return it->second;
}

// Keys remain full paths. Only files are included, so a new empty folder does not show when two
// snapshots are compared.
std::map<std::string, std::string> FakeFileSystem::snapshot(const std::string& folder) const {
  std::map<std::string, std::string> result;
  for (const auto& [path, bytes] : files_) {
    if (Below(path, folder))
      result[path] = bytes;
  }
  return result;
}

}  // namespace driftleaf::fake
