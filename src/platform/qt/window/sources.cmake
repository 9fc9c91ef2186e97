# The note window and the desktop.
set(PART_SOURCES
  DesktopPlacement.cpp
  FocusKeeper.cpp
  NoteWidget.cpp
  QtDesktop.cpp
  QtNoteWindow.cpp
  ReportedPlace.cpp
  StartMaps.cpp
)
