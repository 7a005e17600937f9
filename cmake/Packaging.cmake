# Installing Vorn (cmake --install) and its Debian package (make package).
if(NOT TARGET vorn)
  return()
endif()

set(VORN_SHARE ${CMAKE_INSTALL_DATADIR}/vorn)
install(TARGETS vorn RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The program folder of an installed Vorn: get_exe_dir finds it here.
install(DIRECTORY ${PROJECT_SOURCE_DIR}/data/ DESTINATION ${VORN_SHARE}/data)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/docs/ DESTINATION ${VORN_SHARE}/docs)
install(FILES ${PROJECT_SOURCE_DIR}/src/app/icons/vorn.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/vorn.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)

if(VORN_BUGREPORT_EMAIL)
  set(_maintainer "Vorn developers <${VORN_BUGREPORT_EMAIL}>")
else()
  set(_maintainer "Vorn developers")
endif()
set(VORN_PACKAGE_MAINTAINER "${_maintainer}" CACHE STRING "Maintainer named in the Debian package")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vorn)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "chord keyboard and word completion for any application")
set(CPACK_PACKAGE_DESCRIPTION "Vorn sits in the tray of an X11 desktop and turns an ordinary QWERTY keyboard \
into a chord keyboard: keys pressed together are typed as words into the application that has the focus. \
In Completion Mode it offers completions and next-word predictions at the caret.")
set(CPACK_PACKAGE_CONTACT "${VORN_PACKAGE_MAINTAINER}")
# The program looks for its lists under the prefix it was built for.
set(CPACK_PACKAGING_INSTALL_PREFIX ${CMAKE_INSTALL_PREFIX})
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Loaded, not linked, so dpkg-shlibdeps cannot see them: the SVG icon engine
# that draws the tray icon; the desktop's "open" for the Quick Start guide,
# the dictionary file and e-mailed error reports.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libqt6svg6 (>= 6.4)")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils")
include(CPack)
