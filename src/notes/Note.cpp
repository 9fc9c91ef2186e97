#include "notes/Note.h"

#include <exception>

#include "notes/NoteList.h"
#include "notes/NoteMenus.h"
#include "notes/Program.h"

namespace driftleaf {

Note::Note(Program& program)
    : program_(program), window_(program.platform.createNoteWindow(*this)) {
  create();
  // The menus take their captions from the caption table before the note is first shown.
  DesignNoteMenus(*this);
  CaptionNote(*this, program.Lang);
}

// The window closes and is destroyed with the program.
Note::~Note() {
  close();
  destroy();
}

void Note::create() {
  SkipSelect = false;
  Selected = false;
  Deleted = false;
  Sizing = false;
  Dragging = false;
  Editing = false;
  Unfolded = false;
  InCommand = false;
  Ringing = false;
  CanClose = false;
  Alarm = AlarmRule{};
}

void Note::destroy() {
  Alarm.WeekDays.clear();
  Alarm.Months.clear();
}

bool Note::mayClose() {
  return CanClose;
}

bool Note::endSession() {
  return QueryEndSessionSteps(program_) && mayClose();
}

void Note::textMouseMove(std::int32_t x, std::int32_t y) {
  if (Dragging) {
    dragMove(x, y);
  } else if (!Editing) {
    hoverMove(x, y);
  }
}

}  // namespace driftleaf
