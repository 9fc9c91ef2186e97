#pragma once
// Operations on the list of notes: making a new note, the cascade, the front of the list,
// re-stacking and folding.

#include "notes/Note.h"
#include "notes/Program.h"

namespace driftleaf {

// Makes, places and shows a new empty note in edit mode, selected and topmost.
Note& AddNewNote(Program& program);
// Leaves the place for the next new note in CascadePos.
void FindCascadeSpot(Program& program);
// True when no note that is not deleted stands exactly on CascadePos.
bool CascadeSpotFree(const Program& program);
// Moves the note to the front of NoteList; a note not in the list is left alone.
void MoveToFront(Program& program, Note& note);
// Re-stacks every note window in one batch, front of NoteList first.
void RestoreZOrder(Program& program);
// Folds every other unfolded note, without re-stacking.
void FoldOthers(Program& program, Note& note);

// Moves the note by the mouse's offset from the anchor (in the text control's coordinates), snapped
// to the grid when the snap switch is on.
void MoveBy(Program& program, Note& note, std::int32_t x, std::int32_t y, std::int32_t anchorX,
            std::int32_t anchorY);
// The selection rule of a left-button release on the note's text.
void ClickSelect(Program& program, Note& note);

// The steps every window runs when the session ends: Closing, the save, every note may close.
void EndSessionSteps(Program& program);
// The same steps as a window runs them when asked: a failed save is reported and gives false.
bool QueryEndSessionSteps(Program& program);

}  // namespace driftleaf
