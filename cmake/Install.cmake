# `cmake --install` lays the game out as a desktop program: the binary in bin/ (stripped,
# as in the package), its resources in share/games/pelora-bingo/resources (apart from the
# player's saves in $XDG_DATA_HOME/pelora-bingo), the menu entry, the icons, the metainfo,
# the manual page and the copyright. It writes the list of what it installed into
# share/games/pelora-bingo, which scripts/uninstall reads.
# `cpack` makes a Debian package of the same files under /usr, with the binary in
# /usr/games; dpkg knows its files, so that the two installs never share a manifest.
include(GNUInstallDirs)
set(PELORA_APP_ID net.pelora.PeloraBingo)
set(PELORA_GAME_DATADIR ${CMAKE_INSTALL_DATADIR}/games/pelora-bingo)
set(PELORA_DOCDIR ${CMAKE_INSTALL_DATADIR}/doc/pelora-bingo)

# Folders the install may make, so that an uninstall removes those it made and no other.
file(GLOB PELORA_ICON_SIZES RELATIVE ${CMAKE_SOURCE_DIR}/resources/icons/hicolor ${CMAKE_SOURCE_DIR}/resources/icons/hicolor/*)
set(PELORA_INSTALL_DIRS ${CMAKE_INSTALL_BINDIR} ${CMAKE_INSTALL_DATADIR}/applications ${CMAKE_INSTALL_DATADIR}/metainfo
  ${CMAKE_INSTALL_MANDIR}/man6 ${PELORA_DOCDIR} ${PELORA_GAME_DATADIR})
foreach(size ${PELORA_ICON_SIZES})
  list(APPEND PELORA_INSTALL_DIRS ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}/apps)
endforeach()
configure_file(${CMAKE_SOURCE_DIR}/cmake/InstallFolders.cmake.in ${CMAKE_BINARY_DIR}/InstallFolders.cmake @ONLY)
install(SCRIPT ${CMAKE_BINARY_DIR}/InstallFolders.cmake COMPONENT desktop)
install(CODE "set(CMAKE_INSTALL_DO_STRIP TRUE)" COMPONENT desktop)

install(TARGETS pelora-bingo RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT desktop)
install(TARGETS pelora-bingo RUNTIME DESTINATION games COMPONENT debian EXCLUDE_FROM_ALL)
install(DIRECTORY ${CMAKE_SOURCE_DIR}/resources/ DESTINATION ${PELORA_GAME_DATADIR}/resources COMPONENT game)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/${PELORA_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications
  COMPONENT game)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/${PELORA_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo
  COMPONENT game)
install(DIRECTORY ${CMAKE_SOURCE_DIR}/resources/icons/hicolor DESTINATION ${CMAKE_INSTALL_DATADIR}/icons COMPONENT game)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/copyright DESTINATION ${PELORA_DOCDIR} COMPONENT game)
if(TARGET pelora-manual)
  install(FILES ${PELORA_MANUAL_PAGE}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6 COMPONENT game)
endif()
# Debian's own files: the changelog compressed, and why lintian's font warnings stay.
set(PELORA_CHANGELOG ${CMAKE_BINARY_DIR}/packaging/changelog.gz)
add_custom_command(OUTPUT ${PELORA_CHANGELOG}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/packaging
  COMMAND gzip -9n < ${CMAKE_SOURCE_DIR}/packaging/changelog > ${PELORA_CHANGELOG}
  DEPENDS ${CMAKE_SOURCE_DIR}/packaging/changelog)
add_custom_target(pelora-changelog ALL DEPENDS ${PELORA_CHANGELOG})
install(FILES ${PELORA_CHANGELOG} DESTINATION ${PELORA_DOCDIR} COMPONENT debian EXCLUDE_FROM_ALL)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/lintian-overrides DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides
  RENAME pelora-bingo COMPONENT debian EXCLUDE_FROM_ALL)
install(SCRIPT ${CMAKE_SOURCE_DIR}/cmake/InstallManifest.cmake COMPONENT desktop)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME pelora-bingo)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Pelora Bingo developers")
set(CPACK_PACKAGE_CONTACT "The Pelora Bingo developers <bingo@pelora.net>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "single-player 75-ball bingo through ten cities")
# The extended description; cpack puts the summary above it.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Buy one to four cards at a bet factor, daub the numbers as they are called and
claim your bingos before a room of other players takes them all. Power-ups
charged by your daubs, a collection of twelve pieces in every city, levels,
achievements, a daily bonus and a shop. It runs in a window, or headless for
tests, with a recorder, a replayer and an autoplay.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_NAME pelora-bingo)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_GROUPING ALL_COMPONENTS_IN_ONE)
set(CPACK_COMPONENTS_ALL game debian)
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/package)
include(CPack)
