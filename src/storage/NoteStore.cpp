#include "storage/NoteStore.h"

#include <algorithm>
#include <cstdio>
#include <exception>
#include <memory>
#include <new>
#include <optional>
#include <utility>
#include <vector>

#include "model/Codepage.h"
#include "storage/IndexFormat.h"
#include "storage/LegacyNote.h"
#include "storage/StoreJournal.h"
#include "storage/UserFolder.h"

namespace driftleaf {

namespace {

constexpr const char* StoreVersion = "2.0";

std::string TextFileName(std::int32_t k) {
  return std::to_string(k) + ".dat";
}

// A text value of the index is one line: a line break inside it would shift every value after
// it, so line breaks are dropped.
std::string OneLine(std::string text) {
  std::erase_if(text, [](char c) { return c == '\r' || c == '\n'; });
  return text;
}

// The text of the box that reports a file not read: the read-error row, then the file's name. A
// row read from a language file has lost its trailing blank, as every row does, so a blank goes
// between them unless the row ends with one of its own (the built-in text does).
std::string ReadErrorText(const std::string& row, const std::string& file) {
  if (row.empty() || static_cast<unsigned char>(row.back()) <= ' ')
    return row + file;
  return row + ' ' + file;
}

UserError SaveFailed(const std::string& cause) {
  return UserError("Driftleaf could not save the notes.\n" + cause);
}

// Reads the built bytes back with the store's own reader and compares them with what was meant
// to be written, before anything touches the disk.
// `fonts` are the notes' fonts as written, each name on one line.
void VerifyIndex(const std::string& bytes, const IndexHeader& header,
                 const std::vector<FontSpec>& fonts, const std::vector<NoteRecord>& notes) {
  IndexReader reader(bytes);
  IndexHeader readBack;
  ReadVersionAndLanguage(reader, readBack);
  ReadHeaderSettings(reader, readBack);
  bool same = readBack == header;
  for (std::size_t k = 0; k < notes.size() && same; ++k)
    same = ReadNoteFont(reader) == fonts[k] && ReadNotePlacement(reader) == notes[k].Placement;
  if (!same || !reader.atEnd())
    throw SaveFailed("The index did not read back as written.");
}

}  // namespace

NoteStore::NoteStore(FileSystem& files, Dialogs& dialogs, const System& system, Settings& settings,
                     const LangTable& lang)
    : files_(files), dialogs_(dialogs), system_(system), settings_(settings), lang_(lang) {}

std::string NoteStore::folder() const {
  return StoreFolder(settings_.UserFolder);
}

void NoteStore::loadNotes(const std::string& indexName, StoreReadEvents& events) {
  const std::string dir = folder();
  // Until the store has been read whole, whatever saves it (the end of the session while a box
  // below is open, say) first copies it aside.
  copyAsidePending_ = "damaged";
  if (!folderAccepted(dir))
    return;
  recoverJournal(dir);
  const IndexRead read = readIndex(dir + "/" + indexName, events);
  if (!read.found)
    return;
  unfinished_.clear();
  reportRead(read, indexName);
}

bool NoteStore::folderAccepted(const std::string& dir) {
  // A store folder that is a link or another user's is neither read nor written.
  if (!files_.stamp(dir))
    return true;
  try {
    files_.guardFolder(dir);
  } catch (const FileError& e) {
    copyAsidePending_.clear();
    dialogs_.messageBox(ApplicationTitle, e.what());
    return false;
  }
  return true;
}

void NoteStore::recoverJournal(const std::string& dir) {
  // What an interrupted save left behind is finished or discarded first.
  try {
    if (files_.isDirectory(dir))
      StoreJournal(files_, dir).recover(true);
  } catch (const std::exception& e) {
    // The files may be half replaced: the store is read as the journal will leave it, and the
    // next save finishes the journal before anything else.
    saveUnfinished_ = true;
    try {
      const std::string log = dir + "/" + StoreJournal::JournalFolder + "/" + StoreJournal::LogName;
      for (StoreFile& f : StoreJournal::Unseal(files_.readFile(log)))
        unfinished_[dir + "/" + f.name] = std::move(f.bytes);
    } catch (const FileError&) {
      // No journal to be read: the files are read as they are.
    }
    dialogs_.messageBox(ApplicationTitle, e.what());
  }
}

NoteStore::IndexRead NoteStore::readIndex(const std::string& indexPath, StoreReadEvents& events) {
  IndexRead read;
  try {
    // No index: there is no store yet.
    if (!files_.exists(indexPath) && !unfinished_.contains(indexPath)) {
      copyAsidePending_.clear();
      read.found = false;
      return read;
    }
    const std::string raw = readStoreFile(indexPath);
    remember(indexPath, raw);
    indexRead_ = true;
    const std::string text = DecodeFileText(raw);
    IndexReader reader(text);
    IndexHeader header;
    ReadVersionAndLanguage(reader, header);
    // The language the store names is read before anything the error box would word.
    settings_.LangFile = header.LangFile;
    try {
      events.languageNamed();
    } catch (const FileError& e) {
      read.languageUnread = e.what();
    }
    // The settings take effect as they are read, also when a later one fails.
    header.Defaults = settings_.Defaults;
    header.SnapToGrid = settings_.SnapToGrid;
    try {
      ReadHeaderSettings(reader, header);
    } catch (const IndexError&) {
      settings_.Defaults = header.Defaults;
      settings_.SnapToGrid = header.SnapToGrid;
      throw;
    }
    settings_.Defaults = header.Defaults;
    settings_.SnapToGrid = header.SnapToGrid;
    // Each note is reported as soon as its record is complete, so the notes read before a
    // failure stay.
    for (std::int32_t k = 0; k < header.Count; ++k)
      events.noteRead(readNoteRecord(reader, header, k));
    // Whole: no value was missing, and no record is left after the count (a negative count
    // leaves them all).
    read.whole = !reader.endReached() && reader.onlyBlanksLeft() && header.Count >= 0;
  } catch (const IndexError&) {
    read.whole = false;
  } catch (const FileError&) {
    read.whole = false;
  } catch (const std::bad_alloc&) {
    read.stopped = "there was not enough memory";
  } catch (const std::exception& e) {
    read.stopped = e.what();
  }
  return read;
}

void NoteStore::reportRead(const IndexRead& read, const std::string& indexName) {
  if (read.stopped) {
    // Saving what was read would drop the rest from the store: this run saves into a folder of
    // its own beside the store, which stays as it is.
    copyAsidePending_.clear();
    saveAside_ = asideFolder("unsaved");
    dialogs_.messageBox(lang_[CaptionRow::ErrorTitle],
                        ReadErrorText(lang_[CaptionRow::ReadError], indexName) +
                            "\nThe notes could not be read whole (" + *read.stopped +
                            "). They are left as they are; what is saved until "
                            "Driftleaf starts again goes into " +
                            saveAside_ + ".");
  } else if (!read.whole) {
    // Nothing the user wrote may be lost by a partial read: the store's bytes are kept aside
    // before the box below is shown, and before any save replaces them.
    copyAsidePending_ = "damaged";
    try {
      copyAside(copyAsidePending_);
      copyAsidePending_.clear();
    } catch (const std::exception&) {
      // Tried again before the next save, which fails while it cannot be done.
    }
    dialogs_.messageBox(lang_[CaptionRow::ErrorTitle],
                        ReadErrorText(lang_[CaptionRow::ReadError], indexName));
  } else if (copyAsidePending_ == "damaged") {
    copyAsidePending_.clear();
  }
  if (read.languageUnread)
    dialogs_.messageBox(lang_[CaptionRow::ErrorTitle],
                        ReadErrorText(lang_[CaptionRow::ReadError], settings_.LangFile) + "\n" +
                            *read.languageUnread);
}

void NoteStore::remember(const std::string& path, std::string bytes) {
  OnDisk& known = onDisk_[path];
  known.bytes = std::move(bytes);
  // Bytes taken from an unfinished journal are not what the file holds yet.
  known.stamp = unfinished_.contains(path) ? std::nullopt : files_.stamp(path);
}

std::string NoteStore::readStoreFile(const std::string& path) const {
  const auto it = unfinished_.find(path);
  return it != unfinished_.end() ? it->second : files_.readFile(path);
}

std::optional<std::string> NoteStore::convertLegacyFile(const std::string& path) {
  // Before the first file is rewritten the whole store is copied aside. When that cannot be
  // done, or the last save's journal is unfinished, nothing is rewritten now: the text is
  // converted in memory, and the next save copies the store aside before it writes.
  if (legacyCopy_ == LegacyCopy::NotYet) {
    legacyCopy_ = LegacyCopy::Pending;
    if (unfinished_.empty()) {
      try {
        copyAside("legacy");
        legacyCopy_ = LegacyCopy::Made;
      } catch (const FileError&) {
        // Converted in memory.
      }
    }
    if (legacyCopy_ == LegacyCopy::Pending)
      copyAsidePending_ = "legacy";
  }
  if (legacyCopy_ != LegacyCopy::Made)
    return ConvertLegacyText(readStoreFile(path));
  try {
    ConvertLegacyNote(files_, path);
  } catch (const FileError&) {
    // The conversion's journal may be committed but not installed.
    saveUnfinished_ = true;
    throw;
  }
  return std::nullopt;
}

NoteRecord NoteStore::readNoteRecord(IndexReader& reader, const IndexHeader& header,
                                     std::int32_t k) {
  NoteRecord record;
  record.Font = ReadNoteFont(reader);
  const std::string path = folder() + "/" + TextFileName(k);
  std::optional<std::string> converted;
  if (header.Version == LegacyStoreVersion)
    converted = convertLegacyFile(path);
  // One copy of the text beside the file's bytes at a time: a note may hold many megabytes.
  std::string raw = readStoreFile(path);
  std::string text = DecodeFileText(converted ? std::string_view(*converted) : raw);
  remember(path, std::move(raw));
  record.Text = HasOnlyCrLf(text) ? std::move(text) : NormaliseLineEnds(text);
  record.Placement = ReadNotePlacement(reader);
  return record;
}

void NoteStore::makeFolder() {
  // Made again when they have gone since the last save; the user's folder must be a folder of
  // the user's own, not a link.
  try {
    if (!files_.isDirectory("Data"))
      files_.makeDirectory("Data");
    if (!files_.stamp(folder()))
      files_.makeDirectory(folder());
    files_.guardFolder(folder());
  } catch (const FileError& e) {
    throw SaveFailed(e.what());
  }
}

// The store as built in memory: the text files in order, and the index apart.
struct NoteStore::BuiltStore {
  std::vector<StoreFile> texts;
  StoreFile index;
};

void NoteStore::saveNotes(const std::string& indexName, const std::vector<NoteRecord>& notes) {
  BuiltStore built = buildStore(indexName, notes);
  if (!saveAside_.empty()) {
    built.texts.push_back(std::move(built.index));
    saveAside(built.texts);
    return;
  }
  bool replacesUnread = false;
  std::vector<StoreFile> changed = changedFiles(std::move(built), replacesUnread);
  if (changed.empty())
    return;
  commitChanged(std::move(changed), replacesUnread);
}

NoteStore::BuiltStore NoteStore::buildStore(const std::string& indexName,
                                            const std::vector<NoteRecord>& notes) const {
  // Every file's bytes, built in memory and checked before the disk is touched.
  IndexHeader header;
  header.Version = StoreVersion;
  header.LangFile = OneLine(settings_.LangFile);
  header.Count = static_cast<std::int32_t>(notes.size());
  header.Defaults = settings_.Defaults;
  header.Defaults.NewNoteFontName = OneLine(header.Defaults.NewNoteFontName);
  header.SnapToGrid = settings_.SnapToGrid;
  IndexWriter index;
  WriteHeader(index, header);
  std::vector<FontSpec> fonts;
  BuiltStore built;
  fonts.reserve(notes.size());
  built.texts.reserve(notes.size());
  for (std::int32_t k = 0; k < header.Count; ++k) {
    const NoteRecord& note = notes[static_cast<std::size_t>(k)];
    FontSpec& font = fonts.emplace_back(note.Font);
    font.name = OneLine(font.name);
    WriteNoteRecord(index, font, note.Placement);
    built.texts.push_back({TextFileName(k), NormaliseLineEnds(note.Text)});
  }
  VerifyIndex(index.bytes(), header, fonts, notes);
  built.index = {indexName, index.bytes()};
  return built;
}

std::vector<StoreFile> NoteStore::changedFiles(BuiltStore built, bool& replacesUnread) const {
  // Only what differs from the disk is written: a file is skipped only while it holds the bytes
  // and is still the very file this run last read or wrote. The index goes last.
  const std::string dir = folder();
  std::vector<StoreFile> changed;
  const auto differs = [&](const StoreFile& f) {
    const std::string path = dir + "/" + f.name;
    const auto known = onDisk_.find(path);
    if (known == onDisk_.end()) {
      // A text file with no index to describe it (the index has gone) was never read: it is
      // kept aside before it is replaced. Files past the count of an index that was read are
      // what a save with fewer notes left, replaced as defined; a store whose records ran past
      // its count was kept aside when it was read.
      replacesUnread = replacesUnread || (!indexRead_ && files_.stamp(path).has_value());
      return true;
    }
    return known->second.bytes != f.bytes || !known->second.stamp ||
           files_.stamp(path) != known->second.stamp;
  };
  for (StoreFile& f : built.texts) {
    if (differs(f))
      changed.push_back(std::move(f));
  }
  if (differs(built.index))
    changed.push_back(std::move(built.index));
  return changed;
}

void NoteStore::commitChanged(std::vector<StoreFile> changed, bool replacesUnread) {
  const std::string dir = folder();
  if (replacesUnread && copyAsidePending_.empty())
    copyAsidePending_ = "unread";
  indexRead_ = indexRead_ || replacesUnread;
  try {
    if (!copyAsidePending_.empty()) {
      copyAside(copyAsidePending_);
      copyAsidePending_.clear();
    }
    // A save that failed after its commit point is finished by the next one.
    const bool earlierUnfinished = saveUnfinished_;
    saveUnfinished_ = true;
    StoreJournal(files_, dir).commit(changed, earlierUnfinished);
    saveUnfinished_ = false;
  } catch (const FileError& e) {
    throw SaveFailed(e.what());
  }
  for (StoreFile& f : changed) {
    const std::string path = dir + "/" + f.name;
    onDisk_[path] = {std::move(f.bytes), files_.stamp(path)};
  }
}

void NoteStore::closeJournal() {
  FileSystem& files = files_;
  const std::string dir = folder();
  if (files.isDirectory(dir))
    StoreJournal(files, dir).recover(true);
  if (!saveAside_.empty() && files.isDirectory(saveAside_))
    StoreJournal(files, saveAside_).recover(true);
}

std::string NoteStore::asideFolder(const std::string& prefix) const {
  const LocalTime t = system_.now();
  char stamp[32];
  std::snprintf(stamp, sizeof stamp, "-%04d%02d%02d-%02d%02d%02d", t.year, t.month, t.day, t.hour,
                t.minute, t.second);
  const std::string dir = folder();
  std::string aside = dir + "/" + prefix + stamp;
  for (int n = 2; files_.exists(aside); ++n)
    aside = dir + "/" + prefix + stamp + "-" + std::to_string(n);
  return aside;
}

void NoteStore::saveAside(const std::vector<StoreFile>& all) {
  try {
    if (!files_.isDirectory(saveAside_))
      files_.makeDirectory(saveAside_);
    StoreJournal(files_, saveAside_).commit(all, true);
  } catch (const FileError& e) {
    throw SaveFailed(e.what());
  }
}

void NoteStore::copyAside(const std::string& prefix) {
  FileSystem& files = files_;
  const std::string dir = folder();
  if (!files.isDirectory(dir))
    return;
  const std::string aside = asideFolder(prefix);
  files.makeDirectory(aside);
  for (const std::string& name : files.listDirectory(dir)) {
    const std::string path = dir + "/" + name;
    // Only regular files: a FIFO or a device among them would block or never end.
    const std::optional<FileStamp> entry = files.stamp(path);
    if (name.starts_with(".") || !entry || entry->kind != FileStamp::Kind::File)
      continue;
    files.copyFile(path, aside + "/" + name);
  }
  files.syncDirectory(aside);
  files.syncDirectory(dir);
}

}  // namespace driftleaf
