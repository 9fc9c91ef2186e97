#include <string>
#include <vector>

#include "alarms/AlarmDialogController.h"

namespace driftleaf {
namespace {

// The rows first .. first + count - 1 of the table, in order.
std::vector<std::string> Rows(const LangTable& lang, int first, int count) {
  std::vector<std::string> rows;
  for (int n = first; n < first + count; ++n)
    rows.push_back(lang[n]);
  return rows;
}

}  // namespace

void CaptionAlarmDialog(AlarmDialog& alarmDialog, const LangTable& lang) {
  alarmDialog.setCaption(AlarmCaption::Title, lang[57]);
  alarmDialog.setCaption(AlarmCaption::TimeLabel, lang[22]);
  alarmDialog.setCaption(AlarmCaption::DayLabel, lang[23]);
  alarmDialog.setCaption(AlarmCaption::MonthLabel, lang[24]);
  alarmDialog.setCaption(AlarmCaption::MinutesLabel, lang[25]);
  alarmDialog.setCaption(AlarmCaption::HoursLabel, lang[26]);
  alarmDialog.setCaption(AlarmCaption::KindFrame, lang[27]);
  alarmDialog.setItemCaptions(AlarmControl::Kind, Rows(lang, 50, 5));
  alarmDialog.setCaption(AlarmCaption::OkButton, lang[28]);
  alarmDialog.setCaption(AlarmCaption::CancelButton, lang[29]);
  alarmDialog.setCaption(AlarmCaption::HelpButton, lang[30]);
  alarmDialog.setItemCaptions(AlarmControl::MonthOfYear, Rows(lang, 31, 12));
  alarmDialog.setItemCaptions(AlarmControl::Months, Rows(lang, 31, 12));
  alarmDialog.setItemCaptions(AlarmControl::Weekdays, Rows(lang, 43, 7));
}

}  // namespace driftleaf
