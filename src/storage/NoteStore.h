#pragma once
// The note store: the index file list.dat and one text file per note, in Data/<UserFolder>/.

#include <cstdint>
#include <string>
#include <unordered_map>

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
  // Copies every file of the store into a new dated folder inside it, "<prefix>-YYYYMMDD-HHMMSS".
  // Throws FileError.
  void CopyAside(const std::string& prefix);

  Program& program_;
  // A store that could not be read whole must be copied aside before a save replaces it.
  bool copyAsidePending_ = false;
  // The last save failed: its journal may still have to be installed before the next one.
  bool saveUnfinished_ = false;
  // What each store file holds on disk as far as this run knows (by path), so that a save
  // rewrites only the files that changed.
  std::unordered_map<std::string, std::string> onDisk_;
};

}  // namespace driftleaf
