#include "app/SwitchLanguage.h"

#include "app/About.h"
#include "app/TrayMenu.h"
#include "languages/LanguageFile.h"

namespace driftleaf {

void SwitchLanguage(const FileSystem& files, Settings& settings, LangTable& lang,
                    const CaptionedWindows& windows, const std::string& fileName) {
  LoadLanguageFile(files, fileName, lang);
  settings.LangFile = fileName;
  // Every window that shows rows of the table: the controller's menu, then the about box. The
  // alarm dialog and the notes' menus join them once they exist.
  CaptionController(windows.trayMenu, lang);
  if (windows.about != nullptr)
    CaptionAbout(*windows.about, lang);
}

}  // namespace driftleaf
