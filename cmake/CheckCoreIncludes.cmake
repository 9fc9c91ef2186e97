# Fails the build when a file of the toolkit-free core includes a Qt, X11 or POSIX header.
# Run with -DROOT=<the src folder>.
file(GLOB_RECURSE files ${ROOT}/app/* ${ROOT}/notes/* ${ROOT}/storage/* ${ROOT}/languages/*
     ${ROOT}/alarms/*)
# The interfaces only; the folders below platform/ are the implementations.
file(GLOB interfaces ${ROOT}/platform/*.h)
list(APPEND files ${interfaces})
foreach(file IN LISTS files)
  file(STRINGS "${file}" lines
       REGEX "^[ \t]*#[ \t]*include[ \t]*<(Q[A-Za-z]|X11/|xcb/|unistd|sys/|fcntl|pwd)")
  if(lines)
    message(FATAL_ERROR "${file}: the core may not include toolkit or system headers: ${lines}")
  endif()
endforeach()
