#include "app/Form1.h"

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
constexpr std::int32_t Timer1Interval = 1000;
}  // namespace

TForm1::TForm1(Program& program)
    : Plan(program.NoteList, program.platform.system(), program.platform.desktop()),
      PopupMenu1(DesignPopupMenu1()),
      program_(program),
      store_(program.platform.files(), program.platform.dialogs(), program.platform.system(),
             program, program.Lang),
      Timer1(program.platform.system().createTimer(Timer1Interval, [this] { Timer1Timer(); })) {
  program_.host = this;
  program_.alarms = &Plan;
}

TForm1::~TForm1() {
  program_.alarms = nullptr;
  program_.host = nullptr;
}

// The tray icon comes first, then the store: each note read is shown at once. The menu is
// captioned once the store has named the language. The menus' shaded glyph column is the
// platform's own menu style, so nothing is attached here.
void TForm1::FormCreate() {
  Platform& platform = program_.platform;
  platform.setAppEvents(this);
  platform.tray().add(IconFileName, *this);
  program_.UserFolder = GetUserFolder(platform.system());
  program_.NoteList.clear();
  program_.UndoList.clear();
  store_.LoadNotes(IndexFileName, *this);
  program_.NotesLoaded = true;
  DialogOpen = false;
  // Today's alarm plan over the notes just loaded; the first hourly rebuild comes at the first
  // minute 0 after a minute 59.
  Plan.PlanBuilt = true;
  Plan.BuildDayPlan();
  CaptionController(PopupMenu1, program_.Lang);
  program_.Closing = false;
  Timer1->start();
}

void TForm1::FormDestroy() {
  Platform& platform = program_.platform;
  try {
    store_.CloseJournal();
  } catch (const std::exception& e) {
    // The journal is finished and removed at the next start instead.
    std::fprintf(stderr, "driftleaf: %s\n", e.what());
  }
  platform.tray().remove();
  program_.NoteList.clear();
  program_.UndoList.clear();
  platform.setAppEvents(nullptr);
}

void TForm1::Exit1Click() {
  // A save that fails leaves the program exactly as it was before Exit: the notes listed (and
  // so undoable and written by the next save), the closing flags and the tick.
  const std::vector<TNote*> noteList = program_.NoteList;
  std::vector<bool> canClose;
  for (const TNote* note : noteList)
    canClose.push_back(note->CanClose);
  const bool closing = program_.Closing;
  const bool ticking = Timer1->enabled();
  try {
    Timer1->stop();
    program_.Closing = true;
    // A failed save propagates: the controller does not close and Exit can be tried again.
    if (!FormCloseQuery())
      return;
    FormClose();
  } catch (...) {
    program_.NoteList = noteList;
    for (std::size_t i = 0; i < noteList.size(); ++i)
      noteList[i]->CanClose = canClose[i];
    program_.Closing = closing;
    if (ticking)
      Timer1->start();
    throw;
  }
  program_.platform.quit();
}

bool TForm1::FormCloseQuery() const {
  return program_.Closing;
}

void TForm1::FormClose() {
  SaveNotes(IndexFileName);
}

void TForm1::SaveNotes(const std::string& indexName) {
  store_.MakeFolder();
  PurgeDeleted(program_);
  store_.SaveNotes(indexName, NoteRecords(program_));
}

void TForm1::languageNamed() {
  LoadLanguageFile(program_.platform.files(), program_.LangFile, program_.Lang);
}

void TForm1::noteRead(NoteRecord record) {
  ShowStoredNote(program_, std::move(record));
}

bool TForm1::QueryEndSession() {
  return QueryEndSessionSteps(program_) && FormCloseQuery();
}

void TForm1::AppDeactivate() {
  for (TNote* note : program_.NoteList) {
    note->Selected = false;
    note->window().repaint();
  }
  program_.SelectedCount = 0;
}

void TForm1::Timer1Timer() {
  Plan.Timer1Timer();
}

void TForm1::applicationDeactivated() {
  AppDeactivate();
}

bool TForm1::sessionEnding() {
  // Every window of the program is asked in turn, the controller first; the first one that
  // refuses keeps the session (and the program) running. The store is written by the first
  // answer; a later end of the session (after this one was refused) writes it again.
  program_.SessionEndSaved = false;
  bool mayEnd = QueryEndSession();
  for (TNote* note : std::vector<TNote*>(program_.NoteList)) {
    if (!mayEnd)
      break;
    mayEnd = note->QueryEndSession();
  }
  program_.SessionEndSaved = false;
  return mayEnd;
}

void TForm1::displayLost() {
  // The display is gone and the process ends: write the store without showing anything.
  try {
    EndSessionSteps(program_);
    store_.CloseJournal();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "driftleaf: %s\n", e.what());
  }
}

void TForm1::trayMouse(std::uint32_t mouseMessage) {
  TrayCallback(mouseMessage);
}

}  // namespace driftleaf
