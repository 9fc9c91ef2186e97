#pragma once
// The note store: the index file list.dat and one text file per note, in Data/<UserFolder>/.
// It reads and writes records; the windows made from them are the notes' business.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "model/LangTable.h"
#include "model/NoteRecord.h"
#include "model/Settings.h"
#include "platform/Dialogs.h"
#include "platform/FileSystem.h"
#include "platform/System.h"

namespace driftleaf {

class IndexReader;
struct IndexHeader;
struct StoreFile;

// What the store tells its reader while it reads, in the order of the file.
class StoreReadEvents {
 public:
  virtual ~StoreReadEvents() = default;
  // The index names the language file (now in Settings::LangFile), before any setting or note.
  virtual void languageNamed() = 0;
  // One note's record is complete; the next one is read after this returns.
  virtual void noteRead(NoteRecord record) = 0;
};

class NoteStore {
 public:
  // The store reads and writes the settings; the caption table words its error box.
  NoteStore(FileSystem& files, Dialogs& dialogs, const System& system, Settings& settings,
            const LangTable& lang);

  // Reads the store once, at start, reporting each record as it is read. Failures are reported
  // in a message box; the records reported so far stay, and a store that could not be read
  // whole is first copied aside. A read stopped by something other than the store's files (the
  // memory running out) leaves the store as it is: every save of this run then writes into an
  // "unsaved-YYYYMMDD-HHMMSS" folder beside it, which the box names. A language file that
  // cannot be read (languageNamed() throws FileError) is reported once the notes are read.
  void loadNotes(const std::string& indexName, StoreReadEvents& events);
  // Makes the store's folders where they are missing (again, when they have gone) and guards
  // the user's folder: it must be the user's own and no link. Throws UserError when that
  // failed.
  void makeFolder();
  // Writes the settings and the records, in order, into the store's folder. Throws UserError
  // when the save failed; the old store is then intact.
  void saveNotes(const std::string& indexName, const std::vector<NoteRecord>& notes);

  // At the end of the program: the journal of the last save is no longer needed. Throws
  // FileError.
  void closeJournal();

  // The folder that holds the store, "Data/<UserFolder>".
  std::string folder() const;

 private:
  // What reading the index found: whether there was one, whether every record was whole, and
  // why a read stopped or the language file it names went unread.
  struct IndexRead {
    bool found = true;
    bool whole = false;
    std::optional<std::string> languageUnread;
    std::optional<std::string> stopped;
  };
  // The steps of loadNotes, in its order: the folder's owner, an unfinished save, the index and
  // its records, and what the user is told of them.
  bool folderAccepted(const std::string& dir);
  void recoverJournal(const std::string& dir);
  IndexRead readIndex(const std::string& indexPath, StoreReadEvents& events);
  void reportRead(const IndexRead& read, const std::string& indexName);
  // The steps of saveNotes: every file's bytes built and checked in memory, the text files
  // first and the index apart; those that differ from the disk; and their commit, after the
  // store was copied aside where it must be. `replacesUnread` is set when a file this run never
  // read would be replaced.
  struct BuiltStore;
  BuiltStore buildStore(const std::string& indexName, const std::vector<NoteRecord>& notes) const;
  std::vector<StoreFile> changedFiles(BuiltStore built, bool& replacesUnread) const;
  void commitChanged(std::vector<StoreFile> changed, bool replacesUnread);
  NoteRecord readNoteRecord(IndexReader& reader, const IndexHeader& header, std::int32_t k);
  // A legacy store's text file as plain text: rewritten in place (none returned) once the store
  // has been copied aside, else converted in memory only. Throws FileError.
  std::optional<std::string> convertLegacyFile(const std::string& path);
  // Notes what a store file held when it was read.
  void remember(const std::string& path, std::string bytes);
  // A store file as the journal of an unfinished save will leave it.
  std::string readStoreFile(const std::string& path) const;
  // Copies every file of the store into a new dated folder inside it, "<prefix>-YYYYMMDD-HHMMSS".
  // Throws FileError.
  void copyAside(const std::string& prefix);
  // A dated folder inside the store that does not exist yet, "<prefix>-YYYYMMDD-HHMMSS".
  std::string asideFolder(const std::string& prefix) const;
  // Writes the whole store (every text file, the index last) into saveAside_. Throws UserError.
  void saveAside(const std::vector<StoreFile>& all);

  FileSystem& files_;
  Dialogs& dialogs_;
  const System& system_;
  Settings& settings_;
  const LangTable& lang_;
  // A store that could not be read whole, or a legacy store, must be copied aside (into a
  // folder with this prefix) before a save replaces it.
  std::string copyAsidePending_;
  enum class LegacyCopy { NotYet, Made, Pending };
  LegacyCopy legacyCopy_ = LegacyCopy::NotYet;
  // While the store is read after a start that could not finish the last save's journal: the
  // journalled bytes of its files, by path.
  std::map<std::string, std::string> unfinished_;
  // An index was read, or the store was copied aside before a text file that no index
  // described was replaced.
  bool indexRead_ = false;
  // The start could not read the store whole for a reason outside its files (the memory ran
  // out): the store is left as it is, and every save of this run goes into this folder.
  std::string saveAside_;
  // The last save failed: its journal may still have to be installed before the next one.
  bool saveUnfinished_ = false;
  // What each store file holds on disk as far as this run knows (by path), and the file it was
  // then (none when that is not known), so that a save rewrites only the files that changed.
  struct OnDisk {
    std::string bytes;
    std::optional<FileStamp> stamp;
  };
  std::unordered_map<std::string, OnDisk> onDisk_;
};

}  // namespace driftleaf
