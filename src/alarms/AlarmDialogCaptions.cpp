/*
 * Puts the texts of a language table on the alarm dialog. Single captions take one row each, while
 * the lists take a run of consecutive rows gathered by a helper. Only captions are set, so the
 * call can be repeated with another table.
 */
#include <string>
#include <vector>

#include "alarms/AlarmDialogController.h"

namespace driftleaf {
namespace {

// The rows first .. first + count - 1 of the table, in order.
std::vector<std::string> Rows(const LangTable& lang, int first, int count) {
  // A first of 5 and a count of 3 give rows 5, 6 and 7; a count of 0 gives an empty list.
  std::vector<std::string> rows;
  for (int n = first; n < first + count; ++n)
    rows.push_back(lang[n]);
  return rows;
}

}  // namespace

void CaptionAlarmDialog(AlarmDialog& alarmDialog, const LangTable& lang) {
  alarmDialog.setCaption(AlarmCaption::Title, lang[CaptionRow::AlarmTitle]);
  alarmDialog.setCaption(AlarmCaption::TimeLabel, lang[CaptionRow::TimeLabel]);
  alarmDialog.setCaption(AlarmCaption::DayLabel, lang[CaptionRow::DayLabel]);
  alarmDialog.setCaption(AlarmCaption::MonthLabel, lang[CaptionRow::MonthLabel]);
  alarmDialog.setCaption(AlarmCaption::MinutesLabel, lang[CaptionRow::MinutesLabel]);
  alarmDialog.setCaption(AlarmCaption::HoursLabel, lang[CaptionRow::HoursLabel]);
  alarmDialog.setCaption(AlarmCaption::KindFrame, lang[CaptionRow::KindFrame]);
  // The order matters: the controller stores the chosen item's index as the rule's kind, and its
  // enabling table uses the same index.
  alarmDialog.setItemCaptions(AlarmControl::Kind,
                              Rows(lang, CaptionRow::FirstKind, CaptionRow::KindCount));
  alarmDialog.setCaption(AlarmCaption::OkButton, lang[CaptionRow::OkButton]);
  alarmDialog.setCaption(AlarmCaption::CancelButton, lang[CaptionRow::CancelButton]);
  alarmDialog.setCaption(AlarmCaption::HelpButton, lang[CaptionRow::HelpButton]);
  // Both month lists read the same twelve rows, so an index means the same month in either.
  alarmDialog.setItemCaptions(AlarmControl::MonthOfYear,
                              Rows(lang, CaptionRow::FirstMonth, CaptionRow::MonthCount));
  alarmDialog.setItemCaptions(AlarmControl::Months,
                              Rows(lang, CaptionRow::FirstMonth, CaptionRow::MonthCount));
  // A ticked item's index is what storeRule puts in the rule, so these rows must keep their order.
  alarmDialog.setItemCaptions(AlarmControl::Weekdays,
                              Rows(lang, CaptionRow::FirstWeekday, CaptionRow::WeekdayCount));
}

}  // namespace driftleaf
