#pragma once
// Note windows made from the store's records, and the records made from the note windows.

#include <vector>

#include "model/NoteRecord.h"
#include "notes/Note.h"
#include "notes/Program.h"

namespace driftleaf {

// Makes the window of a note read from the store: its font, text, place, size, colour, band
// and alarm rule; then it gets the next id, joins the end of NoteList and is shown in its band.
Note& ShowStoredNote(Program& program, NoteRecord record);

// The records of NoteList's notes, in list order, as a save writes them.
std::vector<NoteRecord> NoteRecords(const Program& program);

// Drops the deleted notes from the note list, each then free to close; only while the program
// is closing.
void PurgeDeleted(Program& program);

}  // namespace driftleaf
