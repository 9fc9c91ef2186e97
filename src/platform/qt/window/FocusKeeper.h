#pragma once
// Keeps a loss of the focus that the user did not cause from the behaviour (see FocusLossJudge):
// right after a click on a note, another program (or its window manager) may take the focus
// back. The loss is held, and reported only once the user shows that they have moved to another
// program: a click elsewhere than on a note, or a key other than Ctrl and Shift. The focus coming
// back to the program ends it; the program does not ask for the focus back itself, so it never
// fights the other program for it.
// A click on the bare desktop (the root window, where no window is) while the program has the
// focus is the user moving away too, but no window takes the focus from the program there: the
// program gives it up itself, and the loss follows as for a click into another program (the
// note being edited ends its editing, the keys typed next reach no note).

#include <QMetaObject>
#include <QPointer>

#include <functional>

#include "platform/rules/FocusLossJudge.h"

namespace driftleaf {

class NoteWidget;
class X11Focus;
class X11RawInput;

class FocusKeeper {
 public:
  FocusKeeper(X11Focus& x11Focus, X11RawInput& desktopInput);
  ~FocusKeeper();
  FocusKeeper(const FocusKeeper&) = delete;
  FocusKeeper& operator=(const FocusKeeper&) = delete;

  // A button was pressed or released on `note`; a key reached a note.
  void buttonOnNote(NoteWidget& note);
  void keyOnNote();

  // `note` lost the activation. True when the loss is held: `report` then tells the behaviour
  // later, when the user has moved away or another note has the activation.
  bool holdNoteLoss(NoteWidget& note, std::function<void()> report);
  // The program lost the activation. True when the loss is held: `report` then tells the
  // behaviour once the user has moved away.
  bool holdProgramLoss(std::function<void()> report);
  // `note` has the activation again; the program is active again.
  void noteRegained(const NoteWidget& note);
  void programRegained();

 private:
  bool judgeLoss();
  void rawInput(bool button, bool clickModifier);
  void stopHolding();
  // The desktop's raw input is watched while a loss is held or the program has the focus.
  void watchInput();

  X11Focus& x11Focus_;
  X11RawInput& rawInput_;
  FocusLossJudge judge_;
  QPointer<NoteWidget> lastNote_;  // the note of the last button
  QPointer<NoteWidget> heldNote_;  // the note whose loss is held
  std::function<void()> heldNoteReport_;
  std::function<void()> heldProgramReport_;
  bool programActive_ = false;
  QMetaObject::Connection stateWatch_;
};

}  // namespace driftleaf
