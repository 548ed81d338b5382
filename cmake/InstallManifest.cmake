# Run last by `cmake --install`: the files it installed and the folders it made, in the
# game's own data folder of the prefix, for scripts/uninstall.
set(manifest "${PELORA_GAME_DATADIR}/installed-files.txt")
list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${manifest}")
string(REPLACE ";" "\n" files "${CMAKE_INSTALL_MANIFEST_FILES}")
string(REPLACE ";" "\n" dirs "${PELORA_MADE_DIRS}")
file(WRITE "${manifest}" "# files\n${files}\n# folders\n${dirs}\n")
message(STATUS "Installing: ${manifest}")
