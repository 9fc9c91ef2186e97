#include "app/SwitchLanguage.h"

#include "app/About.h"
#include "app/TrayMenu.h"
#include "languages/LanguageFile.h"
#include "notes/NoteMenus.h"

namespace driftleaf {

void SwitchLanguage(const FileSystem& files, Settings& settings, LangTable& lang,
                    const CaptionedWindows& windows, const std::string& fileName) {
  LoadLanguageFile(files, fileName, lang);
  settings.LangFile = fileName;
  // Every window that shows rows of the table: the controller's menu, then the about box (the
  // alarm dialog joins them once it exists), then every note of NoteList in list order, the
  // deleted ones too, for an undo.
  CaptionController(windows.trayMenu, lang);
  if (windows.about != nullptr)
    CaptionAbout(*windows.about, lang);
  for (TNote* note : windows.notes)
    CaptionNote(*note, lang);
}

}  // namespace driftleaf
