/*
 * Gives every new caption table a full set of English texts, which a language file may then
 * replace row by row. A text's row is fixed by its position in the list alone; the numbers beside
 * the texts are only comments. Inserting or removing an entry in the middle would therefore shift
 * all later rows, and the numbered lines of language files would land on other captions. The list
 * needs exactly Rows entries: one too many does not compile, while one too few leaves a null
 * pointer at the end, which the constructor must not assign to a string.
 */
#include "model/LangTable.h"

#include <cstddef>

namespace driftleaf {

namespace {

// The built-in English texts, rows 1 to 66; an empty row is one that no window shows.
constexpr const char* BuiltInTexts[LangTable::Rows] = {
    "",                                   // 1
    "Add New Note",                       // 2
    "Background Color for New Notes...",  // 3
    "Font for New Notes...",              // 4
    "About...",                           // 5
    "Help",                               // 6
    "Exit",                               // 7
    "Edit",                               // 8
    "Cut",                                // 9
    "Copy",                               // 10
    "Paste",                              // 11
    "Background Color...",                // 12
    "Font...",                            // 13
    "Alarm...",                           // 14
    "Delete",                             // 15
    "Text Color...",                      // 16
    "Error read file: ",                  // 17
    "Error",                              // 18
    "",                                   // 19
    "",                                   // 20
    "",                                   // 21
    "Time",                               // 22
    "Day",                                // 23
    "Month",                              // 24
    "Minutes",                            // 25
    "Hours",                              // 26
    "Regularity",                         // 27
    "Ok",                                 // 28
    "Cancel",                             // 29
    "Help",                               // 30
    "January",                            // 31
    "February",                           // 32
    "March",                              // 33
    "April",                              // 34
    "May",                                // 35
    "June",                               // 36
    "July",                               // 37
    "August",                             // 38
    "September",                          // 39
    "October",                            // 40
    "November",                           // 41
    "December",                           // 42
    "Monday",                             // 43
    "Tuesday",                            // 44
    "Wednesday",                          // 45
    "Thursday",                           // 46
    "Friday",                             // 47
    "Saturday",                           // 48
    "Sunday",                             // 49
    "None",                               // 50
    "Every day",                          // 51
    "Every month",                        // 52
    "Every year",                         // 53
    "Specific",                           // 54
    "Language...",                        // 55
    "",                                   // 56
    "Alarm",                              // 57
    "Always on Top",                      // 58
    "Snap to Grid",                       // 59
    "",                                   // 60
    "Minimize",                           // 61
    "Fix Size",                           // 62
    "Undo",                               // 63
    "Select All",                         // 64
    "Undo:Delete",                        // 65
    "Url:..",                             // 66
};

}  // namespace

// Rows count from 1 but the built-in list from 0, hence the step back by one: row 31 takes entry
// 30, "January", and row 66 takes entry 65, the last. Slot 0 of rows_ is left an empty string, so
// reading row 0 gives empty text and no exception, whereas a row above 66 makes at() throw. Each
// text is copied into the table's own string, so a later set() changes this table only and a newly
// built one starts in English again.
LangTable::LangTable() {
  for (std::size_t n = 1; n <= Rows; ++n)
    rows_[n] = BuiltInTexts[n - 1];
}

}  // namespace driftleaf
