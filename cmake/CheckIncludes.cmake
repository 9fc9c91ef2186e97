# Fails the build when a file of one layer includes what that layer may not know: a header of
# the program that lies outside the layer's own folder and the folders (or single headers) it
# builds on, or, in the toolkit-free core, a header that is not a standard C++ header of the
# list below.
# Run with -DROOT=<the src folder> -DFOLDER=<the layer's folder below it>
# -DALLOWED=<folders;headers>; -DTOP_ONLY=ON checks only the files directly in FOLDER (the
# platform interfaces, not the implementations below them; the Qt platform, not its parts), and
# -DANY_SYSTEM_HEADER=ON leaves <...> includes unchecked (the Qt layer's Qt, X11 and system
# headers).
cmake_minimum_required(VERSION 3.25)

# The standard C++ headers the core may use. Those that reach the operating system past the
# platform layer (files, streams, threads, signals, locales, the C library's system calls) are
# left out on purpose: the core gets them from the platform interfaces.
set(standard
  algorithm any array atomic bit bitset cassert cctype cerrno cfloat charconv chrono cinttypes
  climits cmath compare complex concepts cstddef cstdint cstdio cstdlib cstring ctime cuchar
  cwchar cwctype deque exception expected format forward_list functional initializer_list
  iterator limits list map memory memory_resource new numbers numeric optional queue random
  ranges ratio set source_location span stack stdexcept string string_view system_error tuple
  type_traits typeindex typeinfo unordered_map unordered_set utility variant vector version)

if(TOP_ONLY OR FOLDER STREQUAL "platform")
  file(GLOB files ${ROOT}/${FOLDER}/*.h ${ROOT}/${FOLDER}/*.cpp)
else()
  file(GLOB_RECURSE files ${ROOT}/${FOLDER}/*.h ${ROOT}/${FOLDER}/*.cpp)
endif()
list(APPEND ALLOWED ${FOLDER})

set(faults "")
foreach(file IN LISTS files)
  file(STRINGS "${file}" lines REGEX "^[ \t]*#[ \t]*include")
  foreach(line IN LISTS lines)
    if(line MATCHES "<([^>]+)>")
      set(header "${CMAKE_MATCH_1}")
      if(NOT ANY_SYSTEM_HEADER AND NOT header IN_LIST standard)
        string(APPEND faults "\n  ${file}: <${header}> is not a standard header the core may use")
      endif()
    elseif(line MATCHES "\"([^\"]+)\"")
      set(header "${CMAKE_MATCH_1}")
      string(REGEX REPLACE "/[^/]*$" "" folder "${header}")
      if(NOT folder IN_LIST ALLOWED AND NOT header IN_LIST ALLOWED)
        string(APPEND faults "\n  ${file}: \"${header}\" is outside what ${FOLDER}/ builds on")
      endif()
    else()
      string(APPEND faults "\n  ${file}: an include this check cannot read: ${line}")
    endif()
  endforeach()
endforeach()
if(faults)
  list(JOIN ALLOWED ", " known)
  if(ANY_SYSTEM_HEADER)
    message(FATAL_ERROR "${FOLDER}/ may include only ${known}:${faults}")
  else()
    message(FATAL_ERROR "${FOLDER}/ may include only the standard headers and ${known}:${faults}")
  endif()
endif()
