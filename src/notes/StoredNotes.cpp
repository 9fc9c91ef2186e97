#include "notes/StoredNotes.h"

#include <algorithm>
#include <memory>
#include <utility>

namespace driftleaf {

Note& ShowStoredNote(Program& program, NoteRecord record) {
  // The window is made; its create() runs during the creation.
  program.Notes.push_back(std::make_unique<Note>(program));
  Note& note = *program.Notes.back();
  note.textControl().setFont(record.Font);
  note.textControl().setText(std::move(record.Text));  // a note may hold many megabytes
  const NotePlacement& p = record.Placement;
  note.window().setLeft(p.Left);
  note.window().setTop(p.Top);
  note.window().setWidth(p.Width);
  note.window().setHeight(p.Height);
  note.window().setColour(p.Color);
  // A note stored in the topmost band shows the check marks of its "Always on Top" items.
  note.ZOrderAfter = p.ZOrderAfter;
  if (note.ZOrderAfter == HWND_TOPMOST) {
    note.OnTopChecked = true;
    note.EditMenuOnTopChecked = true;
  }
  note.Alarm = p.Alarm;
  note.NoteId = ++program.NextNoteId;
  program.NoteList.push_back(&note);
  note.window().show();
  program.platform.desktop().restack({{&note.window(), note.ZOrderAfter}});
  return note;
}

std::vector<NoteRecord> NoteRecords(const Program& program) {
  std::vector<NoteRecord> records;
  records.reserve(program.NoteList.size());
  for (const Note* note : program.NoteList) {
    const NoteWindow& w = note->window();
    // A note is stored at rest: a ringing note as it will be when the ringing ends, a note being
    // edited in the band it goes back to when editing ends.
    records.push_back({note->textControl().font(),
                       note->textControl().text(),
                       {w.left(), w.top(), w.width(), w.height(), note->restingColour(),
                        note->restingBand(), note->Alarm}});
  }
  return records;
}

void PurgeDeleted(Program& program) {
  if (!program.Closing)
    return;
  std::erase_if(program.NoteList, [](Note* note) {
    if (!note->Deleted)
      return false;
    note->CanClose = true;
    return true;
  });
}

}  // namespace driftleaf
