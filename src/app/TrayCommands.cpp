// The tray menu's commands that show a dialog or open a page. DialogOpen is true exactly while
// one of their dialogs shows, so that presses on the tray icon meanwhile are ignored; it is
// cleared however the dialog ends, a failure included, so the tray menu stays usable.

#include <optional>
#include <string>

#include "alarms/AlarmDialogController.h"
#include "alarms/HelpPage.h"
#include "app/AboutBoxController.h"
#include "app/SwitchLanguage.h"
#include "app/TrayController.h"
#include "notes/Program.h"

namespace driftleaf {
namespace {

constexpr const char* LanguageFilter = "*.lng|*.lng";
constexpr const char* HelpPage = "help/main.html";

// Holds DialogOpen true for as long as it lives.
class DialogOpenGuard {
 public:
  explicit DialogOpenGuard(bool& dialogOpen) : dialogOpen_(dialogOpen) { dialogOpen_ = true; }
  ~DialogOpenGuard() { dialogOpen_ = false; }
  DialogOpenGuard(const DialogOpenGuard&) = delete;
  DialogOpenGuard& operator=(const DialogOpenGuard&) = delete;

 private:
  bool& dialogOpen_;
};

}  // namespace

void TrayController::chooseNewNoteColour() {
  NewNoteDefaults& d = program_.Defaults;
  const DialogOpenGuard showing(DialogOpen);
  // The dialog starts at the current colour for new notes.
  const std::optional<Colour> chosen = program_.platform.dialogs().chooseColour(d.NewNoteColor);
  if (chosen)
    d.NewNoteColor = *chosen;
}

void TrayController::chooseNewNoteFont() {
  NewNoteDefaults& d = program_.Defaults;
  const DialogOpenGuard showing(DialogOpen);
  // The dialog starts at the current font for new notes.
  const FontChoice preset{d.NewNoteFontName, d.NewNoteFontSize, d.NewNoteFontCharset,
                          d.NewNoteFontStyle, d.NewNoteFontColor};
  if (const std::optional<FontChoice> chosen = program_.platform.dialogs().chooseFont(preset)) {
    d.NewNoteFontName = chosen->name;
    d.NewNoteFontSize = chosen->pointSize;
    d.NewNoteFontCharset = chosen->charset;
    d.NewNoteFontColor = chosen->colour;
    d.NewNoteFontStyle = chosen->style;
  }
}

void TrayController::chooseLanguage() {
  const DialogOpenGuard showing(DialogOpen);
  // Starting in the working directory, which it leaves as it is; the shipped languages' folder
  // is in its side bar, wherever the program was installed.
  const std::optional<std::string> file = program_.platform.dialogs().openFile(
      LanguageFilter, ".", {program_.platform.shell().shippedLanguages()});
  // A file that cannot be read ends the switch with its error.
  if (file)
    SwitchLanguage(program_.platform.files(), program_, program_.Lang,
                   {TrayMenu, aboutBox != nullptr ? &aboutBox->window() : nullptr,
                    program_.NoteList, alarmDialog != nullptr ? &alarmDialog->window() : nullptr},
                   *file);
}

void TrayController::showAbout() {
  if (aboutBox == nullptr)
    return;
  const DialogOpenGuard showing(DialogOpen);
  aboutBox->showModal();
}

// The help page of the working directory; where it has none, the one installed with the
// program. Nothing is reported when neither exists or the desktop cannot open it.
void TrayController::showHelp() {
  OpenHelpPage(program_.platform.files(), program_.platform.shell(), HelpPage);
}

}  // namespace driftleaf
