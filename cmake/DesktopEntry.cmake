# Runs at install time (see Install.cmake): writes share/applications/driftleaf.desktop from
# DRIFTLEAF_ENTRY_TEMPLATE with an Exec line naming the installed program, quoted and escaped as
# the desktop entry format asks when its path holds a space or a reserved character.
set(exec "${CMAKE_INSTALL_PREFIX}/${DRIFTLEAF_BINDIR}/driftleaf")
string(REPLACE "%" "%%" exec "${exec}")
if(exec MATCHES "[ \t\"'\\\\><~|&;$*?#()`]")
  string(REPLACE "\\" "\\\\" exec "${exec}")
  string(REPLACE "\"" "\\\"" exec "${exec}")
  string(REPLACE "`" "\\`" exec "${exec}")
  string(REPLACE "$" "\\$" exec "${exec}")
  set(exec "\"${exec}\"")
  # The key's value is a string, in which each backslash is escaped once more.
  string(REPLACE "\\" "\\\\" exec "${exec}")
endif()
set(DRIFTLEAF_EXEC "${exec}")
set(entry "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/${DRIFTLEAF_DATADIR}/applications/driftleaf.desktop")
message(STATUS "Installing: ${entry}")
configure_file("${DRIFTLEAF_ENTRY_TEMPLATE}" "${entry}" @ONLY)
