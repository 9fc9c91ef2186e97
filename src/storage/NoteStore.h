#pragma once
// The note store: the index file list.dat and one text file per note, in Data/<UserFolder>/.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>

#include "platform/FileSystem.h"

namespace driftleaf {

class Program;
class IndexReader;
struct IndexHeader;

class NoteStore {
 public:
  explicit NoteStore(Program& program) : program_(program) {}

  // Reads the store once, at start. Failures are reported in a message box; the notes read so
  // far stay, and a store that could not be read whole is first copied aside.
  void LoadNotes(const std::string& indexName);
  // Writes the whole store. Throws UserError when the save failed; the old store is then intact.
  void SaveNotes(const std::string& indexName);
  // Drops the deleted notes from the note list; only while the program is closing.
  void PurgeDeleted();

  // At the end of the program: the journal of the last save is no longer needed. Throws
  // FileError.
  void CloseJournal();

  // The folder that holds the store, "Data/<UserFolder>".
  std::string folder() const;

 private:
  void LoadNoteRecord(IndexReader& reader, const IndexHeader& header, std::int32_t k);
  // A legacy store's text file as plain text: rewritten in place (none returned) once the store
  // has been copied aside, else converted in memory only. Throws FileError.
  std::optional<std::string> ConvertLegacyFile(const std::string& path);
  // Notes what a store file held when it was read.
  void remember(const std::string& path, const std::string& bytes);
  // A store file as the journal of an unfinished save will leave it.
  std::string readStoreFile(const std::string& path) const;
  // Copies every file of the store into a new dated folder inside it, "<prefix>-YYYYMMDD-HHMMSS".
  // Throws FileError.
  void CopyAside(const std::string& prefix);

  Program& program_;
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
