# Text editing.
set(PART_SOURCES
  Fonts.cpp
  Keys.cpp
  NoteTextEdit.cpp
  NoteTextLayout.cpp
  OneStepUndo.cpp
  QtTextControl.cpp
  QtTextMetrics.cpp
)
