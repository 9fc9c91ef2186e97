#include "platform/qt/window/FocusKeeper.h"

#include <QCursor>
#include <QGuiApplication>
#include <QTimer>

#include "platform/qt/window/NoteWidget.h"
#include "platform/qt/x11/X11Focus.h"
#include "platform/qt/x11/X11RawInput.h"

namespace driftleaf {

FocusKeeper::FocusKeeper(X11Focus& x11Focus, X11RawInput& desktopInput)
    : x11Focus_(x11Focus), rawInput_(desktopInput) {
  rawInput_.onInput([this](bool button, bool clickModifier) { rawInput(button, clickModifier); });
  stateWatch_ = QObject::connect(qGuiApp, &QGuiApplication::applicationStateChanged, qGuiApp,
                                 [this](Qt::ApplicationState state) {
                                   programActive_ = state == Qt::ApplicationActive;
                                   watchInput();
                                 });
}

FocusKeeper::~FocusKeeper() {
  QObject::disconnect(stateWatch_);
  rawInput_.onInput({});
  rawInput_.watch(false);
}

void FocusKeeper::buttonOnNote(NoteWidget& note) {
  lastNote_ = &note;
  judge_.buttonOnNote(FocusLossJudge::Clock::now());
}

void FocusKeeper::keyOnNote() {
  judge_.keyOnNote();
}

// The facts of the moment: the pointer on the note last clicked, and the keys held (Alt or the
// logo key while the window manager switches windows).
bool FocusKeeper::judgeLoss() {
  if (judge_.holding())
    return true;
  const bool pointerOnNote = lastNote_ != nullptr && lastNote_->isVisible() &&
                             lastNote_->onScreen().contains(QCursor::pos());
  const Qt::KeyboardModifiers keys = QGuiApplication::queryKeyboardModifiers();
  const bool keyDown = (keys & ~(Qt::ControlModifier | Qt::ShiftModifier)) != Qt::NoModifier;
  // Without the desktop's raw input the user's moving away could not be seen.
  if (!judge_.holdLoss(FocusLossJudge::Clock::now(), pointerOnNote, keyDown))
    return false;
  if (rawInput_.watch(true))
    return true;
  judge_.regained();
  return false;
}

void FocusKeeper::watchInput() {
  if (!rawInput_.watch(programActive_ || judge_.holding()))
    judge_.regained();
}

bool FocusKeeper::holdNoteLoss(NoteWidget& note, std::function<void()> report) {
  if (!judgeLoss())
    return false;
  heldNote_ = &note;
  heldNoteReport_ = std::move(report);
  return true;
}

bool FocusKeeper::holdProgramLoss(std::function<void()> report) {
  if (!judgeLoss())
    return false;
  heldProgramReport_ = std::move(report);
  return true;
}

// Another note taking the activation is a loss of the held note's within the program: it is
// reported as it would have been. The program's own loss never happened.
void FocusKeeper::noteRegained(const NoteWidget& note) {
  std::function<void()> report;
  if (heldNote_ != nullptr && heldNote_ != &note)
    report = std::move(heldNoteReport_);
  stopHolding();
  if (report)
    report();
}

void FocusKeeper::programRegained() {
  heldProgramReport_ = {};
}

// While no loss is held, the watch is on only for a click on the bare desktop: nothing else of
// the desktop's input is looked at (a key typed into a note asks the X server nothing).
void FocusKeeper::rawInput(bool button, bool clickModifier) {
  if (!judge_.holding()) {
    if (button && programActive_ && x11Focus_.pointerOnBareDesktop())
      x11Focus_.dropFocus();
    return;
  }
  using Input = FocusLossJudge::Input;
  const Input input =
      button ? (x11Focus_.pointerOnNote() ? Input::ButtonOnNote : Input::ButtonElsewhere)
             : (clickModifier ? Input::ClickModifierKey : Input::OtherKey);
  if (!judge_.departs(input))
    return;
  // The user has moved away: the losses are reported in the order they came, from the event
  // loop (this runs inside Qt's reading of the X server's events, and the behaviour may open a
  // message box).
  const QPointer<NoteWidget> note = heldNote_;
  std::function<void()> noteReport = std::move(heldNoteReport_);
  std::function<void()> programReport = std::move(heldProgramReport_);
  stopHolding();
  QTimer::singleShot(0, qApp, [note, noteReport, programReport] {
    if (note != nullptr && noteReport)
      noteReport();
    if (programReport)
      programReport();
  });
}

void FocusKeeper::stopHolding() {
  judge_.regained();
  heldNote_.clear();
  heldNoteReport_ = {};
  heldProgramReport_ = {};
  watchInput();
}

}  // namespace driftleaf
