# Fails the build when a file of one part of the Qt layer includes a header of the program that
# the part may not know. A part knows the platform interfaces (platform/*.h), the toolkit-free
# rules below the layer (platform/rules), the POSIX pieces (platform/posix), the model, its own
# folder and the parts it builds on; never a behaviour folder (notes, alarms, app, storage,
# languages) or a part above it. System, Qt and X11 headers (<...>) are not checked.
# Run with -DROOT=<the src folder> -DFOLDER=<the part's folder below src> -DALLOWED=<folders;headers>;
# a FOLDER of "platform/qt" checks only the files directly in it.
cmake_minimum_required(VERSION 3.25)

if(FOLDER STREQUAL "platform/qt")
  file(GLOB files ${ROOT}/${FOLDER}/*.h ${ROOT}/${FOLDER}/*.cpp)
else()
  file(GLOB_RECURSE files ${ROOT}/${FOLDER}/*.h ${ROOT}/${FOLDER}/*.cpp)
endif()
list(APPEND ALLOWED ${FOLDER} platform platform/rules platform/posix model)

set(faults "")
foreach(file IN LISTS files)
  file(STRINGS "${file}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  foreach(line IN LISTS lines)
    if(line MATCHES "\"([^\"]+)\"")
      set(header "${CMAKE_MATCH_1}")
      string(REGEX REPLACE "/[^/]*$" "" folder "${header}")
      if(NOT folder IN_LIST ALLOWED AND NOT header IN_LIST ALLOWED)
        string(APPEND faults "\n  ${file}: \"${header}\" is outside what ${FOLDER}/ builds on")
      endif()
    endif()
  endforeach()
endforeach()
if(faults)
  list(JOIN ALLOWED ", " known)
  message(FATAL_ERROR "${FOLDER}/ may include only ${known}:${faults}")
endif()
