# The dialogs.
set(PART_SOURCES
  NumberBox.cpp
  QtAboutBox.cpp
  QtAlarmDialog.cpp
  QtDialogs.cpp
  QtFontDialog.cpp
)
