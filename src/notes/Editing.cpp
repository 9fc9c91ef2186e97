// Edit mode: entering and leaving it, the keys, the refit on every change, the edit commands.

#include <exception>
#include <string>

#include "notes/Note.h"
#include "notes/NoteHost.h"
#include "notes/NoteList.h"
#include "notes/Program.h"
#include "notes/Sizing.h"

namespace driftleaf {

namespace {

// Suspends or resumes a text control's painting; nothing without a control.
void SetRedraw(TextControl* control, bool suspend) {
  if (control != nullptr)
    control->setRedraw(!suspend);
}

// Keys that change no text by themselves, or only remove it: they leave painting on.
bool KeepsPainting(std::uint16_t key) {
  switch (key) {
    case VK_BACK:
    case VK_SHIFT:
    case VK_CONTROL:
    case VK_MENU:
    case VK_PRIOR:
    case VK_NEXT:
    case VK_END:
    case VK_HOME:
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN:
    case VK_DELETE:
      return true;
    default:
      return false;
  }
}

// The byte offset in a UTF-8 line of a column counted in UTF-16 code units (a four-byte
// character is two).
std::size_t Utf8Offset(const std::string& line, std::int32_t column) {
  std::size_t i = 0;
  for (std::int32_t c = 0; c < column && i < line.size();) {
    c += static_cast<unsigned char>(line[i]) >= 0xF0 ? 2 : 1;
    ++i;
    while (i < line.size() && (static_cast<unsigned char>(line[i]) & 0xC0) == 0x80)
      ++i;
  }
  return i;
}

constexpr std::uint16_t KeyA = 'A';
constexpr const char* TabSpaces = "    ";
constexpr std::int32_t TabWidth = 4;

}  // namespace

void Note::edit() {
  InCommand = false;
  textControl().setCursor(CursorShape::IBeam);
  Editing = true;
  // The next re-stacking keeps the note above ordinary windows.
  ZOrderAfter = HWND_TOPMOST;
  if (!Unfolded) {
    SaveSize(*this);
  } else {
    Unfolded = false;  // the size saved when the note opened on hover stays
  }
  FitToText(program_.platform.metrics(), *this);
  textControl().setSelection(0, -1);
  window().focusText();
  textControl().setModified(false);
}

void Note::textDoubleClick() {
  edit();
}

void Note::leaveEditing() {
  MoveToFront(program_, *this);
  if (!OnTopChecked)
    ZOrderAfter = HWND_BOTTOM;
  // A note whose text changed keeps the size it was fitted to.
  if (!textControl().modified())
    Fold(*this);
  // Written every time editing ends, changed or not. A failed write is reported only after the
  // note has left edit mode: the box that reports it takes the focus from the note, and a note
  // still editing would end its editing, and fail to save, once more.
  std::exception_ptr saveFailure;
  try {
    program_.host->saveNotes(IndexFileName);
  } catch (...) {
    saveFailure = std::current_exception();
  }
  // Not while the program is exiting.
  if (program_.host->tickRunning())
    RestoreZOrder(program_);
  Editing = false;
  textControl().setSelection(0, 0);
  textControl().scrollCaret();
  textControl().setCursor(CursorShape::Arrow);
  if (saveFailure)
    std::rethrow_exception(saveFailure);
}

void Note::textKeyDown(std::uint16_t& key, ShiftState shift) {
  if (key == VK_ESCAPE) {
    window().focusSink();
    leaveEditing();
    return;
  }
  // Painting waits for the text change this key makes, or for its release.
  if (!KeepsPainting(key) && !shift.ctrl && !shift.alt)
    SetRedraw(&textControl(), true);
  // The control must not paste by itself as well.
  if (shift.shift && key == VK_INSERT) {
    key = 0;
    paste();
  }
  if (shift.ctrl && key == KeyA)
    textControl().setSelection(0, -1);
}

void Note::textKeyUp(std::uint16_t& /*key*/, ShiftState /*shift*/) {
  SetRedraw(&textControl(), false);
}

void Note::textKeyPress(char& key) {
  if (key != '\t')
    return;
  TextControl& control = textControl();
  // The caret is the end of the selection.
  const std::int32_t caret = control.selectionEnd();
  const std::int32_t line = control.lineFromChar(caret);
  const std::int32_t column = caret - control.lineIndex(line);
  const std::int32_t start = control.selectionStart();
  key = 0;
  std::string text = control.line(line);
  text.insert(Utf8Offset(text, column), TabSpaces);
  control.replaceLine(line, text);
  control.setSelection(start + TabWidth, start + TabWidth);
}

void Note::textChanged() {
  if (!program_.NotesLoaded)
    return;
  TextControl& control = textControl();
  const std::int32_t start = control.selectionStart();
  FitToText(program_.platform.metrics(), *this);
  // The fitted note shows its text whole, from its start.
  control.setSelection(0, 0);
  control.scrollCaret();
  control.setSelection(start, start);
  SetRedraw(&control, false);
  window().repaint();
}

void Note::undo() {
  textControl().undo();
}

void Note::cut() {
  InCommand = false;
  textControl().cut();
}

void Note::copy() {
  InCommand = false;
  textControl().copy();
}

void Note::paste() {
  TextControl& control = textControl();
  InCommand = false;
  // The text change is handled before the next step.
  control.paste();
  const std::int32_t start = control.selectionStart();
  control.setSelection(0, 0);
  control.scrollCaret();
  control.setSelection(start, start);
  GrowToText(program_.platform.metrics(), *this);
}

void Note::selectAll() {
  textControl().setSelection(0, -1);
}

void Note::deleteText() {
  textControl().clear();
  InCommand = false;
}

void Note::updateEditMenu() {
  if (!Editing)
    return;
  const TextControl& control = textControl();
  const bool selection = control.selectionStart() != control.selectionEnd();
  CutEnabled = selection;
  CopyEnabled = selection;
  DeleteEnabled = selection;
  // A clipboard that cannot be read leaves Paste disabled.
  PasteEnabled = false;
  const std::optional<std::string> clipboard = program_.platform.system().clipboardText();
  PasteEnabled = clipboard.has_value() && !clipboard->empty();
  UndoEnabled = control.canUndo();
}

}  // namespace driftleaf
