# Installing Vorn (cmake --install) and its Debian package (make package).
if(NOT TARGET vorn)
  return()
endif()

set(VORN_SHARE ${CMAKE_INSTALL_DATADIR}/vorn)
install(TARGETS vorn RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# A helper Vorn starts itself, not a command: the back end finds it at ../libexec/vorn/ from bin/.
install(TARGETS vorn-watchdog RUNTIME DESTINATION ${CMAKE_INSTALL_LIBEXECDIR}/vorn)
# The program folder of an installed Vorn: get_exe_dir finds it here.
install(DIRECTORY ${PROJECT_SOURCE_DIR}/data/ DESTINATION ${VORN_SHARE}/data)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/docs/ DESTINATION ${VORN_SHARE}/docs)
install(FILES ${PROJECT_SOURCE_DIR}/src/app/icons/vorn.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/vorn.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
# Vorn as an IBus engine: the daemon reads the component and starts `vorn --ibus`.
set(VORN_IBUS_EXEC ${CMAKE_INSTALL_FULL_BINDIR}/vorn)
set(VORN_IBUS_SETUP ${CMAKE_INSTALL_FULL_BINDIR}/vorn)
set(VORN_IBUS_ICON ${CMAKE_INSTALL_FULL_DATADIR}/icons/hicolor/scalable/apps/vorn.svg)
configure_file(${PROJECT_SOURCE_DIR}/packaging/vorn-ibus.xml.in ${CMAKE_CURRENT_BINARY_DIR}/packaging/vorn.xml @ONLY)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/packaging/vorn.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/ibus/component)

# Debian asks for a maintainer with an address: the report address when one
# is set, else the project's packaging address.
if(VORN_BUGREPORT_EMAIL)
  set(_maintainer_address "${VORN_BUGREPORT_EMAIL}")
else()
  set(_maintainer_address "vorn-packaging@vorn.invalid")
endif()
set(VORN_MAINTAINER_EMAIL "${_maintainer_address}" CACHE STRING "Address of the Debian package's maintainer")
if(NOT VORN_MAINTAINER_EMAIL MATCHES "^[^<>@ ]+@[^<>@ ]+$")
  message(FATAL_ERROR "VORN_MAINTAINER_EMAIL is no e-mail address: ${VORN_MAINTAINER_EMAIL}")
endif()
unset(VORN_PACKAGE_MAINTAINER CACHE)  # an older build folder's name without an address
set(VORN_PACKAGE_MAINTAINER "Vorn developers <${VORN_MAINTAINER_EMAIL}>")

# The documents Debian expects beside the program: the licence notices, the
# changelog and the manual page, the last two compressed as it wants them.
set(_docs ${CMAKE_CURRENT_BINARY_DIR}/packaging)
configure_file(${PROJECT_SOURCE_DIR}/packaging/changelog.in ${_docs}/changelog @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/packaging/vorn.1 ${_docs}/vorn.1 @ONLY)
add_custom_command(OUTPUT ${_docs}/changelog.gz ${_docs}/vorn.1.gz
                   COMMAND gzip -9nkf ${_docs}/changelog ${_docs}/vorn.1
                   DEPENDS ${_docs}/changelog ${_docs}/vorn.1)
add_custom_target(vorn_package_docs ALL DEPENDS ${_docs}/changelog.gz ${_docs}/vorn.1.gz)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/copyright ${_docs}/changelog.gz DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/vorn)
install(FILES ${_docs}/vorn.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vorn)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "chord keyboard and word completion for any application")
# One line a line: Debian's tools show the description as it is wrapped here.
set(CPACK_PACKAGE_DESCRIPTION "Vorn sits in the tray of an X11 desktop and turns an ordinary QWERTY\n\
keyboard into a chord keyboard: keys pressed together are typed as words\n\
into the application that has the focus. In Completion Mode it offers\n\
completions and next-word predictions at the caret.")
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
# Qt's Wayland plugin: Vorn's windows on a desktop without an X server (sway).
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils, ibus, qt6-wayland")
include(CPack)
