# The game as a web page (configured by scripts/web with emscripten's toolchain): the
# program links to pelora-bingo.html/.js/.wasm, with resources/ preloaded as a data file
# under /resources, and the page of programs/pelora-bingo/web/ around it.
set(PELORA_WEB_DIR ${CMAKE_SOURCE_DIR}/programs/pelora-bingo/web)
set_target_properties(pelora-bingo PROPERTIES SUFFIX ".html")
target_link_options(pelora-bingo PRIVATE
  -sENVIRONMENT=web
  # Debian's emscripten 3.1.6 fails to run its HTML minifier; the page is small as it is.
  -sMINIFY_HTML=0
  -sALLOW_MEMORY_GROWTH=1
  -sINITIAL_MEMORY=67108864
  -lidbfs.js
  # The runtime functions that SDL's browser audio calls (emscripten's own SDL port asks
  # for them the same way); a file, since the names start with '$'.
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${PELORA_WEB_DIR}/library-functions.txt
  # The browser test reads the data folder through FS; the package of the files fetched
  # after the first frame (scripts/web-package) adds them with the rest.
  -sEXPORTED_RUNTIME_METHODS=['FS','FS_createPath','FS_createDataFile','FS_createPreloadedFile','addRunDependency','removeRunDependency']
  "SHELL:--shell-file ${PELORA_WEB_DIR}/shell.html"
  "SHELL:--pre-js ${PELORA_WEB_DIR}/pre.js"
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/resources@/resources")
# What the first frame does not need goes in a package of its own, fetched after it.
file(STRINGS ${PELORA_WEB_DIR}/deferred-files.txt PELORA_WEB_DEFERRED REGEX "^[^#]")
foreach(pattern IN LISTS PELORA_WEB_DEFERRED)
  target_link_options(pelora-bingo PRIVATE "SHELL:--exclude-file */resources/${pattern}")
endforeach()
# A changed picture or sound links the page again, since the data file is made at link time.
file(GLOB_RECURSE PELORA_WEB_RESOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/resources/*)
set_property(TARGET pelora-bingo APPEND PROPERTY LINK_DEPENDS
  ${PELORA_WEB_DIR}/shell.html ${PELORA_WEB_DIR}/pre.js ${PELORA_WEB_DIR}/library-functions.txt
  ${PELORA_WEB_DIR}/deferred-files.txt
  ${PELORA_WEB_RESOURCES})
