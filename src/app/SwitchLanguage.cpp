#include "app/SwitchLanguage.h"

#include "alarms/FrmAction.h"
#include "app/About.h"
#include "app/TrayMenu.h"
#include "languages/LanguageFile.h"

namespace driftleaf {

void SwitchLanguage(const FileSystem& files, Settings& settings, LangTable& lang,
                    const CaptionedWindows& windows, const std::string& fileName) {
  LoadLanguageFile(files, fileName, lang);
  settings.LangFile = fileName;
  // Every window that shows rows of the table: the controller's menu, the alarm dialog, then
  // the about box. The notes' menus join them once they exist.
  CaptionController(windows.trayMenu, lang);
  if (windows.alarmDialog != nullptr)
    CaptionAlarmDialog(*windows.alarmDialog, lang);
  if (windows.about != nullptr)
    CaptionAbout(*windows.about, lang);
}

}  // namespace driftleaf
