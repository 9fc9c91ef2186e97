/*
 * Fills the alarm dialog with texts from a language table, taking one fixed row for a single
 * caption and a run of consecutive rows, copied out in order, for a list of items.
 */
#include <string>
#include <vector>

#include "alarms/FrmAction.h"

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

void CaptionAlarmDialog(AlarmDialog& FrmAction, const LangTable& lang) {
  FrmAction.setCaption(AlarmCaption::Title, lang[57]);
  FrmAction.setCaption(AlarmCaption::Label1, lang[22]);
  FrmAction.setCaption(AlarmCaption::Label2, lang[23]);
  FrmAction.setCaption(AlarmCaption::Label3, lang[24]);
  FrmAction.setCaption(AlarmCaption::Label4, lang[25]);
  FrmAction.setCaption(AlarmCaption::Label5, lang[26]);
  FrmAction.setCaption(AlarmCaption::RadioGroup1, lang[27]);
  // Rows 50 to 54, as the count includes the first row.
  FrmAction.setItemCaptions(AlarmControl::RadioGroup1, Rows(lang, 50, 5));
  FrmAction.setCaption(AlarmCaption::BitBtn1, lang[28]);
  FrmAction.setCaption(AlarmCaption::BitBtn2, lang[29]);
  FrmAction.setCaption(AlarmCaption::BitBtn3, lang[30]);
  // The runs lie end to end: 31 to 42 here and for Month, 43 to 49 for Day, then RadioGroup1's
  // from 50, so a longer run would take in its neighbour's texts.
  FrmAction.setItemCaptions(AlarmControl::ComboBox2, Rows(lang, 31, 12));
  FrmAction.setItemCaptions(AlarmControl::Month, Rows(lang, 31, 12));
  FrmAction.setItemCaptions(AlarmControl::Day, Rows(lang, 43, 7));
}

}  // namespace driftleaf
