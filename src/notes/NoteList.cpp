#include "notes/NoteList.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "notes/NoteHost.h"
#include "notes/Sizing.h"

namespace driftleaf {

Note& AddNewNote(Program& program) {
  const NewNoteDefaults& d = program.Defaults;
  // Create the note; its create() runs during the creation.
  program.Notes.push_back(std::make_unique<Note>(program));
  Note& note = *program.Notes.back();
  note.window().setColour(d.NewNoteColor);
  note.NoteId = ++program.NextNoteId;
  note.ZOrderAfter = HWND_TOPMOST;
  // Name, size, colour, character set, style.
  FontSpec font = note.textControl().font();
  font.name = d.NewNoteFontName;
  font.height = PointsToHeight(d.NewNoteFontSize, program.platform.desktop().pixelsPerInch());
  font.colour = d.NewNoteFontColor;
  font.charset = d.NewNoteFontCharset;
  font.style = d.NewNoteFontStyle;
  note.textControl().setFont(font);
  FindCascadeSpot(program);
  note.window().setLeft(program.CascadePos.x);
  note.window().setTop(program.CascadePos.y);
  note.window().setWidth(EmptyNoteWidth);
  // Append, then exchange the first and the last entries.
  program.NoteList.push_back(&note);
  std::swap(program.NoteList.front(), program.NoteList.back());
  note.window().setHeight(LineHeight(program.platform.metrics(), note.textControl()) +
                          NoteWindow::TextMargins);
  program.selection.select(note);
  note.window().show();
  SaveSize(note);
  note.Editing = true;
  note.window().focusText();
  program.platform.desktop().restack({{&note.window(), HWND_TOPMOST}});
  return note;
}

void FindCascadeSpot(Program& program) {
  const std::int32_t w = program.platform.desktop().screenWidth();
  const std::int32_t h = program.platform.desktop().screenHeight();
  program.CascadePos = CascadeStart;
  while (!CascadeSpotFree(program)) {
    // Each step goes 30 pixels right and down. On a 1920 by 1080 screen it goes on while x <= 1880
    // and y <= 1000; past that the start is used again, even if a note stands there.
    if (program.CascadePos.x <= w - 40 && program.CascadePos.y <= h - 80) {
      program.CascadePos.x += 30;
      program.CascadePos.y += 30;
    } else {
      program.CascadePos = CascadeStart;
      return;
    }
  }
}

bool CascadeSpotFree(const Program& program) {
  return std::none_of(program.NoteList.begin(), program.NoteList.end(), [&](const Note* n) {
    return n->window().left() == program.CascadePos.x &&
           n->window().top() == program.CascadePos.y && !n->Deleted;
  });
}

void MoveToFront(Program& program, Note& note) {
  auto& list = program.NoteList;
  const auto it = std::find(list.begin(), list.end(), &note);
  if (it == list.end() || it == list.begin())
    return;
  std::rotate(list.begin(), it, it + 1);
}

void RestoreZOrder(Program& program) {
  std::vector<StackEntry> batch;
  batch.reserve(program.NoteList.size());
  for (Note* note : program.NoteList) {
    batch.push_back({&note->window(), note->Unfolded ? HWND_TOPMOST : note->ZOrderAfter});
  }
  program.platform.desktop().restack(batch);
}

void FoldOthers(Program& program, Note& note) {
  for (Note* other : program.NoteList) {
    if (other == &note || !other->Unfolded)
      continue;
    other->Unfolded = false;
    Fold(*other);
  }
}

bool QueryEndSessionSteps(Program& program) {
  try {
    EndSessionSteps(program);
  } catch (const std::exception& e) {
    // The end of the session is refused so that the notes stay in the running program: the
    // user is told so on the screen and, since a signal often comes from a terminal or the
    // system's service manager, on the standard error too.
    const std::string text = std::string(e.what()) +
                             "\nDriftleaf keeps running with every note, so that nothing is "
                             "lost; Exit or the next end of the session saves again.";
    std::fprintf(stderr, "driftleaf: %s\n", text.c_str());
    program.platform.dialogs().messageBox(ApplicationTitle, text);
    return false;
  }
  return true;
}

void EndSessionSteps(Program& program) {
  program.Closing = true;
  // Nothing can change between the answers of one end of the session: the first answer's save
  // holds every note, and every note may close from then on.
  if (program.SessionEndSaved)
    return;
  program.host->saveNotes(IndexFileName);
  for (Note* note : program.NoteList)
    note->CanClose = true;
  program.SessionEndSaved = true;
}

}  // namespace driftleaf
