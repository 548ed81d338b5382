# `cmake --install` lays the game out as a desktop program: the binary in bin/, its
# resources in share/pelora-bingo/resources (where the engine looks beside an installed
# program), the menu entry, the icons in the hicolor theme and the AppStream metainfo.
# `cpack` turns the same layout into a Debian package under /usr.
include(GNUInstallDirs)
set(PELORA_APP_ID net.pelora.PeloraBingo)

install(TARGETS pelora-bingo RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/resources/ DESTINATION ${CMAKE_INSTALL_DATADIR}/pelora-bingo/resources)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/${PELORA_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/${PELORA_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(DIRECTORY ${CMAKE_SOURCE_DIR}/resources/icons/hicolor DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME pelora-bingo)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Pelora Bingo developers")
set(CPACK_PACKAGE_CONTACT "The Pelora Bingo developers <pelora-bingo@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "single-player 75-ball bingo through ten cities")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/package)
include(CPack)
