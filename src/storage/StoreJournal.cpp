#include "storage/StoreJournal.h"

#include <bit>
#include <charconv>
#include <cstring>
#include <string_view>
#include <utility>

namespace driftleaf {

namespace {

constexpr std::string_view LogTag = "driftleaf-journal 3";
constexpr std::string_view SealTag = "end ";

bool SafeEntryName(std::string_view name) {
  return !name.empty() && name != "." && name != ".." && name.front() != '.' &&
         name.find('/') == std::string_view::npos && name.find('\\') == std::string_view::npos;
}

void AppendLine(std::string& out, std::string_view text) {
  out += text;
  out += "\r\n";
}

// Reads one CR LF line at pos; false at the end or without a line end.
bool TakeLine(std::string_view log, std::size_t& pos, std::string_view& line) {
  const std::size_t end = log.find("\r\n", pos);
  if (end == std::string_view::npos)
    return false;
  line = log.substr(pos, end - pos);
  pos = end + 2;
  return true;
}

bool TakeNumber(std::string_view log, std::size_t& pos, std::uint64_t& value) {
  std::string_view line;
  if (!TakeLine(log, pos, line) || line.empty())
    return false;
  const auto result = std::from_chars(line.data(), line.data() + line.size(), value);
  return result.ec == std::errc{} && result.ptr == line.data() + line.size();
}

}  // namespace

// Eight bytes a step: multiply, rotate and fold, with the length mixed in last. A check against
// torn and cut-short files, not against tampering.
std::uint64_t Checksum(const std::string& bytes) {
  constexpr std::uint64_t Multiplier = 0x9E3779B97F4A7C15ull;
  std::uint64_t hash = 0x6A09E667F3BCC909ull;
  std::size_t i = 0;
  for (; i + 8 <= bytes.size(); i += 8) {
    std::uint64_t word;
    std::memcpy(&word, bytes.data() + i, 8);
    hash = std::rotl((hash ^ word) * Multiplier, 29);
  }
  std::uint64_t tail = 0;
  std::memcpy(&tail, bytes.data() + i, bytes.size() - i);
  hash = std::rotl((hash ^ tail) * Multiplier, 29) ^ bytes.size();
  return (hash ^ (hash >> 32)) * Multiplier;
}

// The journal: a tag and the count, then per file its name, size, checksum, its bytes and a
// line end; last the seal, the checksum of everything before it.
std::string StoreJournal::Seal(const std::vector<StoreFile>& files) {
  std::string log;
  AppendLine(log, LogTag);
  AppendLine(log, std::to_string(files.size()));
  for (const StoreFile& f : files) {
    AppendLine(log, f.name);
    AppendLine(log, std::to_string(f.bytes.size()));
    AppendLine(log, std::to_string(Checksum(f.bytes)));
    AppendLine(log, f.bytes);
  }
  const std::uint64_t seal = Checksum(log);
  log += SealTag;
  AppendLine(log, std::to_string(seal));
  return log;
}

std::vector<StoreFile> StoreJournal::Unseal(const std::string& log) {
  const std::size_t sealAt = log.rfind(SealTag);
  if (sealAt == std::string::npos)
    return {};
  std::size_t pos = sealAt + SealTag.size();
  std::uint64_t seal = 0;
  if (!TakeNumber(log, pos, seal) || pos != log.size() || seal != Checksum(log.substr(0, sealAt))) {
    return {};
  }
  const std::string_view body = std::string_view(log).substr(0, sealAt);
  pos = 0;
  std::string_view tag;
  std::uint64_t count = 0;
  if (!TakeLine(body, pos, tag) || tag != LogTag || !TakeNumber(body, pos, count))
    return {};
  std::vector<StoreFile> files;
  for (std::uint64_t i = 0; i < count; ++i) {
    std::string_view name;
    std::uint64_t size = 0, checksum = 0;
    if (!TakeLine(body, pos, name) || !SafeEntryName(name) || !TakeNumber(body, pos, size) ||
        !TakeNumber(body, pos, checksum) || size > body.size() - pos) {
      return {};
    }
    StoreFile f{std::string(name), std::string(body.substr(pos, size))};
    pos += size;
    if (Checksum(f.bytes) != checksum || body.substr(pos, 2) != "\r\n")
      return {};
    pos += 2;
    files.push_back(std::move(f));
  }
  if (pos != body.size())
    return {};
  return files;
}

StoreJournal::StoreJournal(FileSystem& files, std::string folder)
    : files_(files), folder_(std::move(folder)) {}

std::string StoreJournal::logPath() const {
  return folder_ + "/" + JournalFolder + "/" + LogName;
}

bool StoreJournal::install(const std::vector<StoreFile>& files, bool compare) {
  bool created = false;
  for (const StoreFile& f : files) {
    const std::string target = path(f.name);
    const bool exists = files_.exists(target);
    if (compare && exists && files_.readFile(target) == f.bytes)
      continue;
    created = created || !exists;
    files_.writeFileDurably(target, f.bytes);
  }
  return created;
}

void StoreJournal::recover(bool atStart) {
  const std::string log = logPath();
  if (!files_.exists(log))
    return;
  const std::string bytes = files_.readFile(log);
  if (bytes.empty())
    return;
  // A journal that is not valid was never committed: the store it would have replaced is whole.
  const std::vector<StoreFile> committed = Unseal(bytes);
  if (install(committed, true))
    files_.syncDirectory(folder_);
  // Emptied rather than removed: its name stays, so the next save's journal needs no flush of
  // the folder that holds it.
  if (atStart || committed.empty())
    files_.writeFileDurably(log, "");
}

// The flushes one save makes, and why each is needed for a crash (or a power cut) to leave the
// old store or the new one:
//   - the journal file, before any store file is touched: it is the commit point;
//   - the journal's folder, only when the journal file was created now, and the store folder,
//     only when the journal's folder was made now: without them the journal's name may be lost
//     while store files are already half rewritten;
//   - each rewritten store file: all of them must be on the disk before the next save truncates
//     the journal that can still finish them;
//   - the store folder after a store file was created, for the same reason.
// A save after an edit (one text file and the index) so makes three flushes.
void StoreJournal::commit(const std::vector<StoreFile>& files, bool earlierSaveUnfinished) {
  if (earlierSaveUnfinished)
    recover(false);
  // Every file the save will rewrite must take its bytes before the journal is committed:
  // refused once files were being replaced, a save would leave them half replaced until the
  // next start.
  for (const StoreFile& f : files)
    files_.checkWritable(path(f.name));
  const std::string journal = path(JournalFolder);
  const std::string log = logPath();
  const bool folderMade = !files_.isDirectory(journal);
  const bool fresh = folderMade || !files_.exists(log);
  try {
    if (folderMade)
      files_.makeDirectory(journal);
    files_.writeFileDurably(log, Seal(files));
    if (fresh)
      files_.syncDirectory(journal);
    if (folderMade)
      files_.syncDirectory(folder_);
  } catch (const FileError&) {
    // Before the commit point: the old store is untouched, and a journal that may be partly
    // written is of no use.
    try {
      if (files_.exists(log))
        files_.writeFileDurably(log, "");
    } catch (const FileError&) {
      // The next start finds it invalid and empties it.
    }
    throw;
  }
  if (install(files, false))
    files_.syncDirectory(folder_);
}

}  // namespace driftleaf
