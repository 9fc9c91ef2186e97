# The tray icon.
set(PART_SOURCES
  QtTray.cpp
  TrayNotice.cpp
  TrayWatch.cpp
)
