#include "storage/StoreJournal.h"

#include <charconv>
#include <cstdint>
#include <utility>

#include "storage/IndexFormat.h"

namespace driftleaf {

namespace {

constexpr const char* ManifestTag = "driftleaf-journal 1";

bool SafeEntryName(const std::string& name) {
  return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
         name.find('\\') == std::string::npos;
}

}  // namespace

std::uint64_t Checksum(const std::string& bytes) {
  std::uint64_t hash = 0xcbf29ce484222325ull;
  for (const char c : bytes) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 0x100000001b3ull;
  }
  return hash;
}

StoreJournal::StoreJournal(FileSystem& files, std::string folder)
    : files_(files), folder_(std::move(folder)) {}

void StoreJournal::discard(const std::string& journalFolder) {
  const std::string dir = path(journalFolder);
  if (!files_.isDirectory(dir))
    return;
  for (const std::string& name : files_.listDirectory(dir))
    files_.removeFile(dir + "/" + name);
  files_.removeDirectory(dir);
}

std::vector<StoreJournal::Entry> StoreJournal::readManifest(
    const std::string& journalFolder) const {
  const std::string dir = path(journalFolder);
  const std::string manifestPath = dir + "/" + ManifestName;
  if (!files_.exists(manifestPath))
    return {};
  const std::string manifest = files_.readFile(manifestPath);
  IndexReader reader(manifest);
  std::vector<Entry> entries;
  try {
    if (reader.readText() != ManifestTag)
      return {};
    const std::int32_t count = reader.readInt32();
    for (std::int32_t i = 0; i < count && !reader.atEnd(); ++i) {
      Entry e;
      e.name = reader.readText();
      e.size = static_cast<std::uint64_t>(reader.readInt64());
      e.checksum = static_cast<std::uint64_t>(reader.readInt64());
      if (!SafeEntryName(e.name))
        return {};
      entries.push_back(std::move(e));
    }
    if (reader.readText() != "end" || static_cast<std::int32_t>(entries.size()) != count) {
      return {};
    }
  } catch (const IndexError&) {
    return {};
  }
  return entries;
}

void StoreJournal::install(const std::vector<Entry>& entries) {
  const std::string ready = path(ReadyName);
  for (const Entry& e : entries) {
    const std::string from = ready + "/" + e.name;
    if (files_.exists(from))
      files_.rename(from, path(e.name));
  }
  files_.syncDirectory(folder_);
  discard(ReadyName);
  files_.syncDirectory(folder_);
}

void StoreJournal::recover() {
  discard(StagingName);
  const std::string ready = path(ReadyName);
  if (!files_.isDirectory(ready))
    return;
  // A committed save: every file still in .ready/ must be whole; a file already renamed out of
  // it was installed by the interrupted run.
  std::vector<Entry> entries = readManifest(ReadyName);
  bool valid = !entries.empty();
  for (const Entry& e : entries) {
    const std::string staged = ready + "/" + e.name;
    if (!files_.exists(staged))
      continue;
    const std::string bytes = files_.readFile(staged);
    if (bytes.size() != e.size || Checksum(bytes) != e.checksum)
      valid = false;
  }
  if (valid) {
    install(entries);
  } else {
    discard(ReadyName);
    files_.syncDirectory(folder_);
  }
}

void StoreJournal::commit(const std::vector<StoreFile>& files) {
  // What an earlier, interrupted save left behind comes first.
  recover();
  const std::string staging = path(StagingName);
  const std::string ready = path(ReadyName);
  std::vector<Entry> entries;
  bool renamed = false;
  try {
    files_.makeDirectory(staging);
    IndexWriter manifest;
    manifest.text(ManifestTag);
    manifest.number(static_cast<std::int64_t>(files.size()));
    for (const StoreFile& f : files) {
      files_.writeFileDurably(staging + "/" + f.name, f.bytes);
      Entry e{f.name, f.bytes.size(), Checksum(f.bytes)};
      manifest.text(e.name);
      manifest.number(static_cast<std::int64_t>(e.size));
      manifest.number(static_cast<std::int64_t>(e.checksum));
      entries.push_back(std::move(e));
    }
    manifest.text("end");
    files_.writeFileDurably(staging + "/" + ManifestName, manifest.bytes());
    files_.syncDirectory(staging);
    files_.rename(staging, ready);
    renamed = true;
    files_.syncDirectory(folder_);
  } catch (const FileError&) {
    // Before the commit point: the old store is untouched. Leave no half-written journal; a
    // rename whose flush failed is taken back, since it cannot be trusted to be on the disk.
    try {
      if (renamed)
        files_.rename(ready, staging);
      discard(StagingName);
    } catch (const FileError&) {
      // The next start discards it.
    }
    throw;
  }
  install(entries);
}

}  // namespace driftleaf
