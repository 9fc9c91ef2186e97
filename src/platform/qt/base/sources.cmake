# Small pieces every part of the Qt layer uses: the guard on calls into the behaviour,
# colours, cursors and window titles.
set(PART_SOURCES
  CallGuard.cpp
  Colours.cpp
  Cursors.cpp
  WindowTitle.cpp
)
