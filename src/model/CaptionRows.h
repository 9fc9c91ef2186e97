#pragma once
// The rows of the caption table, named by what they caption. A language file sets a row by its
// number (`N=text`), so each number here is fixed; a run of rows captioning a list (the months,
// the weekdays, the alarm kinds) is named by its first row and its length.

namespace driftleaf::CaptionRow {

// A menu row with no caption: a separator.
inline constexpr int None = 0;

// The tray menu.
inline constexpr int AddNote = 2;  // also the note menu's
inline constexpr int NewNoteColour = 3;
inline constexpr int NewNoteFont = 4;
inline constexpr int About = 5;  // also the about box's title
inline constexpr int Help = 6;
inline constexpr int Exit = 7;
inline constexpr int Language = 55;
inline constexpr int SnapToGrid = 59;
inline constexpr int UndoDelete = 65;

// The note, edit-mode and selection menus.
inline constexpr int Edit = 8;
inline constexpr int Cut = 9;
inline constexpr int Copy = 10;
inline constexpr int Paste = 11;
inline constexpr int Colour = 12;
inline constexpr int Font = 13;
inline constexpr int Alarm = 14;
inline constexpr int Delete = 15;
inline constexpr int TextColour = 16;  // shown by no window
inline constexpr int AlwaysOnTop = 58;
inline constexpr int Minimize = 61;
inline constexpr int FixSize = 62;
inline constexpr int Undo = 63;
inline constexpr int SelectAll = 64;
inline constexpr int Addresses = 66;

// The message box of a file that could not be read: its title and the text before the name.
inline constexpr int ReadError = 17;
inline constexpr int ErrorTitle = 18;

// The alarm dialog.
inline constexpr int AlarmTitle = 57;
inline constexpr int TimeLabel = 22;
inline constexpr int DayLabel = 23;
inline constexpr int MonthLabel = 24;
inline constexpr int MinutesLabel = 25;
inline constexpr int HoursLabel = 26;
inline constexpr int KindFrame = 27;
inline constexpr int OkButton = 28;
inline constexpr int CancelButton = 29;
inline constexpr int HelpButton = 30;
inline constexpr int FirstMonth = 31;  // January
inline constexpr int MonthCount = 12;
inline constexpr int FirstWeekday = 43;  // Monday
inline constexpr int WeekdayCount = 7;
inline constexpr int FirstKind = 50;  // None, then every day, month and year, then a specific date
inline constexpr int KindCount = 5;

}  // namespace driftleaf::CaptionRow
