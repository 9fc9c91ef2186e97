// Edit mode: leaving it.

#include "notes/Note.h"
#include "notes/NoteHost.h"
#include "notes/NoteList.h"
#include "notes/Program.h"
#include "notes/Sizing.h"

namespace driftleaf {

void TNote::LeaveEditing() {
  // 1.
  MoveToFront(program_, *this);
  // 2.
  if (!Alwaysontop1Checked)
    ZOrderAfter = HWND_BOTTOM;
  // 3. A note whose text changed keeps the size it was fitted to.
  if (!Memo1().modified())
    Fold(*this);
  // 4. Written every time editing ends, changed or not.
  program_.host->SaveNotes(IndexFileName);
  // 5. Not while the program is exiting.
  if (program_.host->Timer1Enabled())
    RestoreZOrder(program_);
  // 6.
  Editing = false;
  // 7.
  Memo1().setSelection(0, 0);
  Memo1().scrollCaret();
  // 8.
  Memo1().setCursor(CursorShape::Arrow);
}

}  // namespace driftleaf
