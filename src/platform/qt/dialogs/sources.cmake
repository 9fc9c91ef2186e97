# The dialogs.
set(PART_SOURCES
  FontEffectsDialog.cpp
  NumberBox.cpp
  QtAboutBox.cpp
  QtAlarmDialog.cpp
  QtDialogs.cpp
)
