// The tray menu's commands that show a dialog or open a page. DialogOpen is true exactly while
// one of their dialogs shows, so that presses on the tray icon meanwhile are ignored; it is
// cleared however the dialog ends, a failure included, so the tray menu stays usable.

#include <optional>
#include <string>

#include "alarms/FrmAction.h"
#include "alarms/HelpPage.h"
#include "app/About.h"
#include "app/Form1.h"
#include "app/SwitchLanguage.h"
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

void TForm1::Color1Click() {
  NewNoteDefaults& d = program_.Defaults;
  const DialogOpenGuard showing(DialogOpen);
  // The dialog starts at the current colour for new notes.
  const std::optional<Colour> chosen = program_.platform.dialogs().chooseColour(d.NewNoteColor);
  if (chosen)
    d.NewNoteColor = *chosen;
}

void TForm1::Font1Click() {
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

void TForm1::Language1Click() {
  const DialogOpenGuard showing(DialogOpen);
  // Starting in the working directory, which it leaves as it is; the shipped languages' folder
  // is in its side bar, wherever the program was installed.
  const std::optional<std::string> file = program_.platform.dialogs().openFile(
      LanguageFilter, ".", {program_.platform.shell().shippedLanguages()});
  // A file that cannot be read ends the switch with its error.
  if (file)
    SwitchLanguage(program_.platform.files(), program_, program_.Lang,
                   {PopupMenu1, FrmAbout != nullptr ? &FrmAbout->window() : nullptr,
                    program_.NoteList, FrmAction != nullptr ? &FrmAction->window() : nullptr},
                   *file);
}

void TForm1::About1Click() {
  if (FrmAbout == nullptr)
    return;
  const DialogOpenGuard showing(DialogOpen);
  FrmAbout->ShowModal();
}

// The help page of the working directory; where it has none, the one installed with the
// program. Nothing is reported when neither exists or the desktop cannot open it.
void TForm1::Help1Click() {
  OpenHelpPage(program_.platform.files(), program_.platform.shell(), HelpPage);
}

}  // namespace driftleaf
