# The note's own X11 windows.
set(PART_SOURCES
  ExposeFold.cpp
  X11Connection.cpp
  X11EventFilter.cpp
  X11Focus.cpp
  X11NoteWindows.cpp
  X11Pictures.cpp
  X11RawInput.cpp
  X11Repaints.cpp
  X11Stacking.cpp
)
