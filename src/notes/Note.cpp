#include "notes/Note.h"

#include <exception>

#include "notes/NoteList.h"
#include "notes/NoteMenus.h"
#include "notes/Program.h"

namespace driftleaf {

TNote::TNote(Program& program)
    : program_(program), window_(program.platform.createNoteWindow(*this)) {
  FormCreate();
  // The menus take their captions from the caption table before the note is first shown.
  DesignNoteMenus(*this);
  CaptionNote(*this, program.Lang);
}

// The window closes and is destroyed with the program.
TNote::~TNote() {
  FormClose();
  FormDestroy();
}

void TNote::FormCreate() {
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
  Alarm = TAlarmRule{};
}

void TNote::FormDestroy() {
  Alarm.WeekDays.clear();
  Alarm.Months.clear();
}

bool TNote::FormCloseQuery() const {
  return CanClose;
}

bool TNote::QueryEndSession() {
  return QueryEndSessionSteps(program_) && FormCloseQuery();
}

bool TNote::closeRequested() {
  return FormCloseQuery();
}

void TNote::activationChanged(bool active) {
  if (active) {
    Activated();
  } else {
    Deactivated();
  }
}

void TNote::Memo1MouseMove(std::int32_t x, std::int32_t y) {
  if (Dragging) {
    DragMove(x, y);
  } else if (!Editing) {
    HoverMove(x, y);
  }
}

}  // namespace driftleaf
