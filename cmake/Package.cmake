# `make package`: the installed files as a Debian package, driftleaf_<version>_<arch>.deb in the
# build folder. Its dependencies are read from the program by dpkg-shlibdeps, plus the fonts
# the default note font resolves to.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME driftleaf)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Driftleaf")
set(CPACK_PACKAGE_CONTACT "${DRIFTLEAF_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "sticky notes on the desktop")
set(CPACK_PACKAGE_DESCRIPTION
    "Driftleaf puts small notes on the X11 desktop, below the other windows.
Each note shows a strip of its text and opens to its whole text when the
pointer rests on it. Notes keep their place, size, colours, font and text
from one run to the next; a tray icon holds the program's menu.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${DRIFTLEAF_HOMEPAGE}")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation")
include(CPack)
