# The note's own X11 windows.
set(PART_SOURCES
  ExposeFold.cpp
  X11Hints.cpp
  X11NoteWindows.cpp
  X11RawInput.cpp
)
