# The manual page, made at build time from the option table that --help prints
# (platform/RunOptions), so the two cannot drift; installed compressed, as Debian wants.
if(NOT EMSCRIPTEN)
  add_executable(pelora-manual-page ${CMAKE_SOURCE_DIR}/tools/manual-page/main.cpp)
  target_link_libraries(pelora-manual-page PRIVATE pelora_platform pelora_warnings)
  set(PELORA_MANUAL_PAGE ${CMAKE_BINARY_DIR}/man/pelora-bingo.6)
  add_custom_command(OUTPUT ${PELORA_MANUAL_PAGE}.gz
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/man
    COMMAND pelora-manual-page ${PELORA_RELEASE_DATE} ${PELORA_MANUAL_PAGE}
    COMMAND gzip -9nf ${PELORA_MANUAL_PAGE}
    DEPENDS pelora-manual-page
    COMMENT "Writing the manual page")
  add_custom_target(pelora-manual ALL DEPENDS ${PELORA_MANUAL_PAGE}.gz)
endif()
