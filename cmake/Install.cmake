# Installing Driftleaf as a Linux desktop program (`cmake --install`, `make install PREFIX=…`)
# and packing the same files into a Debian package (`make package`, CPack):
#   bin/driftleaf
#   share/driftleaf/            help pages, the icon file, the shipped language files; the
#                               program finds this folder from its own (../share/driftleaf)
#   share/applications/         the desktop entry, its Exec line naming the installed program
#   share/icons/hicolor/        the icon: scalable SVG and PNG at the sizes desktops ask for
#   share/metainfo/             AppStream metainfo
#   share/man/man1/driftleaf.1.gz, share/doc/driftleaf/
if(NOT TARGET driftleaf)
  return()
endif()
include(GNUInstallDirs)

# Placeholders until the project has a public address of its own: the AppStream id must not
# change once published, so set both together before a first public release.
set(DRIFTLEAF_APP_ID "org.example.Driftleaf" CACHE STRING "AppStream component id")
set(DRIFTLEAF_HOMEPAGE "https://example.org/driftleaf" CACHE STRING
    "Project address, for the metainfo and the package")
set(DRIFTLEAF_MAINTAINER "Driftleaf maintainers <maintainers@example.org>" CACHE STRING
    "The Debian package's maintainer")
set(DRIFTLEAF_RELEASE_DATE "2026-12-24")

set(files_dir ${CMAKE_INSTALL_DATADIR}/driftleaf)
set(resources ${PROJECT_SOURCE_DIR}/resources)

install(TARGETS driftleaf RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${PROJECT_SOURCE_DIR}/help/main.html ${PROJECT_SOURCE_DIR}/help/main1.html
        DESTINATION ${files_dir}/help)
file(GLOB shipped_languages ${resources}/languages/*.lng)
install(FILES ${resources}/construc.ico ${shipped_languages} DESTINATION ${files_dir})

install(FILES ${resources}/construc.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps RENAME driftleaf.svg)
foreach(size 16 22 24 32 48 64 128 256)
  install(FILES ${resources}/icons/driftleaf-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME driftleaf.png)
endforeach()

configure_file(${resources}/desktop/driftleaf.metainfo.xml.in
               ${PROJECT_BINARY_DIR}/install/${DRIFTLEAF_APP_ID}.metainfo.xml @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/install/${DRIFTLEAF_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The desktop entry is written at install time, when the prefix (`cmake --install --prefix`)
# is known: its Exec line names the installed program by its full path, so that the menu
# starts it even where that folder is not on PATH.
install(CODE "
  set(DRIFTLEAF_ENTRY_TEMPLATE \"${resources}/desktop/driftleaf.desktop.in\")
  set(DRIFTLEAF_BINDIR \"${CMAKE_INSTALL_BINDIR}\")
  set(DRIFTLEAF_DATADIR \"${CMAKE_INSTALL_DATADIR}\")
  include(\"${PROJECT_SOURCE_DIR}/cmake/DesktopEntry.cmake\")")

# The manual page and the package's change log, compressed as Debian asks (no time stamp).
configure_file(${resources}/package/changelog.in ${PROJECT_BINARY_DIR}/install/changelog @ONLY)
set(compressed)
foreach(file ${resources}/driftleaf.1 ${PROJECT_BINARY_DIR}/install/changelog)
  get_filename_component(name ${file} NAME)
  add_custom_command(
    OUTPUT ${PROJECT_BINARY_DIR}/install/${name}.gz
    COMMAND sh -c [[gzip -9n < "$1" > "$2"]] sh ${file} ${PROJECT_BINARY_DIR}/install/${name}.gz
    DEPENDS ${file}
    COMMENT "Compressing ${name}"
    VERBATIM)
  list(APPEND compressed ${PROJECT_BINARY_DIR}/install/${name}.gz)
endforeach()
add_custom_target(driftleaf_compressed ALL DEPENDS ${compressed})
install(FILES ${PROJECT_BINARY_DIR}/install/driftleaf.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${PROJECT_BINARY_DIR}/install/changelog.gz ${resources}/package/copyright
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/driftleaf)

include(cmake/Package.cmake)
