#include "app/TrayController.h"

#include <cstdio>
#include <exception>
#include <utility>
#include <vector>

#include "app/TrayMenu.h"
#include "languages/LanguageFile.h"
#include "notes/Note.h"
#include "notes/NoteList.h"
#include "notes/Program.h"
#include "notes/StoredNotes.h"
#include "storage/UserFolder.h"

namespace driftleaf {

namespace {
constexpr const char* IconFileName = "construc.ico";
constexpr std::int32_t TickInterval = 1000;
}  // namespace

TrayController::TrayController(Program& program)
    : Plan(program.NoteList, program.platform.system(), program.platform.desktop()),
      TrayMenu(MakeTrayMenu()),
      program_(program),
      store_(program.platform.files(), program.platform.dialogs(), program.platform.system(),
             program, program.Lang),
      TickTimer(program.platform.system().createTimer(TickInterval, [this] { Plan.tick(); })) {
  program_.host = this;
  program_.alarms = &Plan;
}

TrayController::~TrayController() {
  program_.alarms = nullptr;
  program_.host = nullptr;
}

// The tray icon comes first, then the store: each note read is shown at once. The menu is
// captioned once the store has named the language. The menus' shaded glyph column is the
// platform's own menu style, so nothing is attached here.
void TrayController::start() {
  Platform& platform = program_.platform;
  platform.setAppEvents(this);
  platform.tray().add(IconFileName, *this);
  program_.UserFolder = GetUserFolder(platform.system());
  program_.NoteList.clear();
  program_.UndoList.clear();
  store_.loadNotes(IndexFileName, *this);
  program_.NotesLoaded = true;
  DialogOpen = false;
  // Today's alarm plan over the notes just loaded; the first hourly rebuild comes at the first
  // minute 0 after a minute 59.
  Plan.PlanBuilt = true;
  Plan.buildDayPlan();
  CaptionTrayMenu(TrayMenu, program_.Lang);
  program_.Closing = false;
  TickTimer->start();
}

void TrayController::release() {
  Platform& platform = program_.platform;
  try {
    store_.closeJournal();
  } catch (const std::exception& e) {
    // The journal is finished and removed at the next start instead.
    std::fprintf(stderr, "driftleaf: %s\n", e.what());
  }
  platform.tray().remove();
  program_.NoteList.clear();
  program_.UndoList.clear();
  platform.setAppEvents(nullptr);
}

void TrayController::exitProgram() {
  // A save that fails leaves the program exactly as it was before Exit: the notes listed (and
  // so undoable and written by the next save), the closing flags and the tick.
  const std::vector<Note*> noteList = program_.NoteList;
  std::vector<bool> canClose;
  for (const Note* note : noteList)
    canClose.push_back(note->CanClose);
  const bool closing = program_.Closing;
  const bool ticking = TickTimer->enabled();
  try {
    TickTimer->stop();
    program_.Closing = true;
    // A failed save propagates: the controller does not close and Exit can be tried again.
    if (!mayClose())
      return;
    close();
  } catch (...) {
    program_.NoteList = noteList;
    for (std::size_t i = 0; i < noteList.size(); ++i)
      noteList[i]->CanClose = canClose[i];
    program_.Closing = closing;
    if (ticking)
      TickTimer->start();
    throw;
  }
  program_.platform.quit();
}

bool TrayController::mayClose() const {
  return program_.Closing;
}

void TrayController::close() {
  saveNotes(IndexFileName);
}

void TrayController::saveNotes(const std::string& indexName) {
  store_.makeFolder();
  PurgeDeleted(program_);
  store_.saveNotes(indexName, NoteRecords(program_));
}

void TrayController::languageNamed() {
  LoadLanguageFile(program_.platform.files(), program_.LangFile, program_.Lang);
}

void TrayController::noteRead(NoteRecord record) {
  ShowStoredNote(program_, std::move(record));
}

bool TrayController::endSession() {
  return QueryEndSessionSteps(program_) && mayClose();
}

void TrayController::applicationDeactivated() {
  for (Note* note : program_.NoteList) {
    program_.selection.deselect(*note);
    note->window().repaint();
  }
  program_.selection.clearCount();
}

bool TrayController::sessionEnding() {
  // Every window of the program is asked in turn, the controller first; the first one that
  // refuses keeps the session (and the program) running. The store is written by the first
  // answer; a later end of the session (after this one was refused) writes it again.
  program_.SessionEndSaved = false;
  bool mayEnd = endSession();
  for (Note* note : std::vector<Note*>(program_.NoteList)) {
    if (!mayEnd)
      break;
    mayEnd = note->endSession();
  }
  program_.SessionEndSaved = false;
  return mayEnd;
}

void TrayController::displayLost() {
  // The display is gone and the process ends: write the store without showing anything.
  try {
    EndSessionSteps(program_);
    store_.closeJournal();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "driftleaf: %s\n", e.what());
  }
}

}  // namespace driftleaf
