#include "storage/NoteStore.h"

#include <algorithm>
#include <cstdio>
#include <exception>
#include <memory>
#include <vector>

#include "notes/Note.h"
#include "notes/Program.h"
#include "storage/Codepage.h"
#include "storage/IndexFormat.h"
#include "storage/LanguageFile.h"
#include "storage/LegacyNote.h"
#include "storage/StoreJournal.h"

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

NotePlacement PlacementOf(const TNote& note) {
  NotePlacement p;
  p.Left = note.window().left();
  p.Top = note.window().top();
  p.Width = note.window().width();
  p.Height = note.window().height();
  // A ringing note is stored as it will be when the ringing ends.
  p.Color = note.RestingColour();
  p.ZOrderAfter = note.RestingBand();
  p.Alarm = note.Alarm;
  return p;
}

UserError SaveFailed(const std::string& cause) {
  return UserError("Driftleaf could not save the notes.\n" + cause);
}

struct NoteImage {
  FontSpec font;
  NotePlacement placement;
};

// Reads the built bytes back with the store's own reader and compares them with what was meant
// to be written, before anything touches the disk.
void VerifyIndex(const std::string& bytes, const IndexHeader& header,
                 const std::vector<NoteImage>& notes) {
  IndexReader reader(bytes);
  IndexHeader readBack;
  ReadVersionAndLanguage(reader, readBack);
  ReadHeaderSettings(reader, readBack);
  bool same = readBack == header;
  for (const NoteImage& note : notes) {
    if (!same)
      break;
    same = ReadNoteFont(reader) == note.font && ReadNotePlacement(reader) == note.placement;
  }
  if (!same || !reader.atEnd())
    throw SaveFailed("The index did not read back as written.");
}

}  // namespace

std::string NoteStore::folder() const {
  return "Data/" + program_.UserFolder;
}

void NoteStore::LoadNotes(const std::string& indexName) {
  FileSystem& files = program_.platform.files();
  const std::string dir = folder();
  const std::string indexPath = dir + "/" + indexName;
  // What an interrupted save left behind is finished or discarded first.
  try {
    if (files.isDirectory(dir))
      StoreJournal(files, dir).recover(true);
  } catch (const std::exception& e) {
    program_.platform.dialogs().messageBox(ApplicationTitle, e.what());
    // The files may be half replaced: the store is read as the journal will leave it, and the
    // next save finishes the journal before anything else.
    saveUnfinished_ = true;
    try {
      const std::string log = dir + "/" + StoreJournal::JournalFolder + "/" + StoreJournal::LogName;
      for (StoreFile& f : StoreJournal::Unseal(files.readFile(log)))
        unfinished_[dir + "/" + f.name] = std::move(f.bytes);
    } catch (const FileError&) {
      // No journal to be read: the files are read as they are.
    }
  }
  bool whole = false;
  try {
    // 1.
    if (!files.exists(indexPath) && !unfinished_.contains(indexPath)) {
      program_.NotesLoaded = true;
      return;
    }
    // 2.
    const std::string raw = readStoreFile(indexPath);
    onDisk_[indexPath] = raw;
    const std::string text = DecodeFileText(raw);
    IndexReader reader(text);
    IndexHeader header;
    ReadVersionAndLanguage(reader, header);
    // 3.
    program_.LangFile = header.LangFile;
    LoadLanguageFile(files, program_.LangFile, program_.Lang);
    // 4. The settings take effect as they are read, also when a later one fails.
    header.Defaults = program_.Defaults;
    header.SnapToGrid = program_.SnapToGrid;
    try {
      ReadHeaderSettings(reader, header);
    } catch (const IndexError&) {
      program_.Defaults = header.Defaults;
      program_.SnapToGrid = header.SnapToGrid;
      throw;
    }
    program_.Defaults = header.Defaults;
    program_.SnapToGrid = header.SnapToGrid;
    // 5.
    for (std::int32_t k = 0; k < header.Count; ++k)
      LoadNoteRecord(reader, header, k);
    whole = !reader.endReached();
  } catch (const std::exception&) {
    program_.platform.dialogs().messageBox(program_.Lang[18], program_.Lang[17] + indexName);
  }
  // 6.
  program_.NotesLoaded = true;
  unfinished_.clear();
  if (!whole) {
    // Nothing the user wrote may be lost by a partial read: keep the store's bytes aside before
    // any save replaces them.
    copyAsidePending_ = "damaged";
    try {
      CopyAside(copyAsidePending_);
      copyAsidePending_.clear();
    } catch (const FileError&) {
      // Tried again before the next save, which fails while it cannot be done.
    }
  }
}

std::string NoteStore::readStoreFile(const std::string& path) const {
  const auto it = unfinished_.find(path);
  return it != unfinished_.end() ? it->second : program_.platform.files().readFile(path);
}

std::optional<std::string> NoteStore::ConvertLegacyFile(const std::string& path) {
  // Before the first file is rewritten the whole store is copied aside. When that cannot be
  // done, or the last save's journal is unfinished, nothing is rewritten now: the text is
  // converted in memory, and the next save copies the store aside before it writes.
  if (legacyCopy_ == LegacyCopy::NotYet) {
    legacyCopy_ = LegacyCopy::Pending;
    if (unfinished_.empty()) {
      try {
        CopyAside("legacy");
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
    ConvertLegacyNote(program_.platform.files(), path);
  } catch (const FileError&) {
    // The conversion's journal may be committed but not installed.
    saveUnfinished_ = true;
    throw;
  }
  return std::nullopt;
}

void NoteStore::LoadNoteRecord(IndexReader& reader, const IndexHeader& header, std::int32_t k) {
  // 1. The note; it is listed and shown only once its record is complete.
  program_.Notes.push_back(std::make_unique<TNote>(program_));
  TNote& note = *program_.Notes.back();
  try {
    // 2.
    note.Memo1().setFont(ReadNoteFont(reader));
    // 3.
    const std::string path = folder() + "/" + TextFileName(k);
    std::optional<std::string> converted;
    if (header.Version == LegacyStoreVersion)
      converted = ConvertLegacyFile(path);
    // 4.
    const std::string raw = readStoreFile(path);
    onDisk_[path] = raw;
    note.Memo1().setText(NormaliseLineEnds(DecodeFileText(converted.value_or(raw))));
    // 5.
    const NotePlacement p = ReadNotePlacement(reader);
    note.window().setLeft(p.Left);
    note.window().setTop(p.Top);
    note.window().setWidth(p.Width);
    note.window().setHeight(p.Height);
    note.window().setColour(p.Color);
    // 6.
    note.ZOrderAfter = p.ZOrderAfter;
    if (note.ZOrderAfter == HWND_TOPMOST) {
      note.Alwaysontop1Checked = true;
      note.Alwaysontop2Checked = true;
    }
    // 7.
    note.Alarm = p.Alarm;
  } catch (...) {
    program_.Notes.pop_back();
    throw;
  }
  // 8.
  note.NoteId = ++program_.NextNoteId;
  // 9.
  program_.NoteList.push_back(&note);
  // 10.
  note.window().show();
  program_.platform.desktop().restack({{&note.window(), note.ZOrderAfter}});
}

void NoteStore::PurgeDeleted() {
  if (!program_.Closing)
    return;
  std::erase_if(program_.NoteList, [](TNote* note) {
    if (!note->Deleted)
      return false;
    note->CanClose = true;
    return true;
  });
}

void NoteStore::SaveNotes(const std::string& indexName) {
  FileSystem& files = program_.platform.files();
  const std::string dir = folder();
  // 1.
  try {
    if (!files.isDirectory("Data"))
      files.makeDirectory("Data");
    if (!files.isDirectory(dir))
      files.makeDirectory(dir);
  } catch (const FileError& e) {
    throw SaveFailed(e.what());
  }
  // 2.
  PurgeDeleted();
  // 3.-6. Every file's bytes, built in memory and checked before the disk is touched.
  IndexHeader header;
  header.Version = StoreVersion;
  header.LangFile = OneLine(program_.LangFile);
  header.Count = static_cast<std::int32_t>(program_.NoteList.size());
  header.Defaults = program_.Defaults;
  header.Defaults.NewNoteFontName = OneLine(header.Defaults.NewNoteFontName);
  header.SnapToGrid = program_.SnapToGrid;
  IndexWriter index;
  WriteHeader(index, header);
  std::vector<NoteImage> images;
  std::vector<StoreFile> texts;
  images.reserve(program_.NoteList.size());
  texts.reserve(program_.NoteList.size());
  for (std::int32_t k = 0; k < header.Count; ++k) {
    const TNote& note = *program_.NoteList[static_cast<std::size_t>(k)];
    NoteImage image{note.Memo1().font(), PlacementOf(note)};
    image.font.name = OneLine(image.font.name);
    WriteNoteRecord(index, image.font, image.placement);
    images.push_back(std::move(image));
    texts.push_back({TextFileName(k), NormaliseLineEnds(note.Memo1().text())});
  }
  VerifyIndex(index.bytes(), header, images);

  // Only what differs from the disk is written; the index goes last.
  std::vector<StoreFile> changed;
  const auto differs = [&](const StoreFile& f) {
    const auto known = onDisk_.find(dir + "/" + f.name);
    return known == onDisk_.end() || known->second != f.bytes;
  };
  for (StoreFile& f : texts) {
    if (differs(f))
      changed.push_back(std::move(f));
  }
  StoreFile indexFile{indexName, index.bytes()};
  if (differs(indexFile))
    changed.push_back(std::move(indexFile));
  if (changed.empty())
    return;
  try {
    if (!copyAsidePending_.empty()) {
      CopyAside(copyAsidePending_);
      copyAsidePending_.clear();
    }
    // A save that failed after its commit point is finished by the next one.
    const bool earlierUnfinished = saveUnfinished_;
    saveUnfinished_ = true;
    StoreJournal(files, dir).commit(changed, earlierUnfinished);
    saveUnfinished_ = false;
  } catch (const FileError& e) {
    throw SaveFailed(e.what());
  }
  for (StoreFile& f : changed)
    onDisk_[dir + "/" + f.name] = std::move(f.bytes);
}

void NoteStore::CloseJournal() {
  FileSystem& files = program_.platform.files();
  const std::string dir = folder();
  if (files.isDirectory(dir))
    StoreJournal(files, dir).recover(true);
}

void NoteStore::CopyAside(const std::string& prefix) {
  FileSystem& files = program_.platform.files();
  const std::string dir = folder();
  if (!files.isDirectory(dir))
    return;
  const LocalTime t = program_.platform.system().now();
  char stamp[32];
  std::snprintf(stamp, sizeof stamp, "-%04d%02d%02d-%02d%02d%02d", t.year, t.month, t.day, t.hour,
                t.minute, t.second);
  std::string aside = dir + "/" + prefix + stamp;
  for (int n = 2; files.exists(aside); ++n)
    aside = dir + "/" + prefix + stamp + "-" + std::to_string(n);
  files.makeDirectory(aside);
  for (const std::string& name : files.listDirectory(dir)) {
    const std::string path = dir + "/" + name;
    if (name.starts_with(".") || files.isDirectory(path))
      continue;
    files.writeFileDurably(aside + "/" + name, files.readFile(path));
  }
  files.syncDirectory(aside);
  files.syncDirectory(dir);
}

}  // namespace driftleaf
