/*
 * Moves each note's flag and the shared count together, so repeated selects count once; selectOnly
 * resets the count but leaves other notes' flags to its caller.
 */
#include "notes/Selection.h"

#include "notes/Note.h"

namespace driftleaf {

void Selection::select(Note& note) {
  if (note.Selected)
    return;
  note.Selected = true;
  ++count_;
}

void Selection::deselect(Note& note) {
  if (!note.Selected)
    return;
  --count_;
  note.Selected = false;
}

void Selection::toggle(Note& note) {
  note.Selected = !note.Selected;
  count_ += note.Selected ? 1 : -1;
}

void Selection::selectOnly(Note& note) {
  count_ = 0;
  note.Selected = true;
  ++count_;
}

}  // namespace driftleaf
