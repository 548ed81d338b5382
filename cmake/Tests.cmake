# One test program per folder: tests/unit/<folder>/ (test_<folder>), tests/unit/engine/<module>/
# (test_engine_<module>) and tests/screens/<library>/ (test_screens_<library>). Each links
# only the library of the code it tests and the floors below it, so a test cannot lean on
# a floor above its code.
#
# Every test carries one label: unit, screens (headless scene tests) or slow (whole
# programs run from outside: the demo, the gallery and its layout check, the command lines,
# installing, replays, the window). The "fast" test preset leaves out the slow ones.
include(GoogleTest)

# The fixtures every test program starts from, compiled once. They know only the engine.
file(GLOB_RECURSE TEST_SUPPORT CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/support/*.cpp)
add_library(pelora_test_support STATIC ${TEST_SUPPORT})
target_include_directories(pelora_test_support PUBLIC ${CMAKE_SOURCE_DIR}/tests)
target_link_libraries(pelora_test_support PUBLIC pelora_engine pelora_build_paths GTest::gtest
  PRIVATE pelora_warnings)

# The library a test folder's code lives in.
function(pelora_library_for_tests folder out)
  if(folder MATCHES "^engine")
    set(lib pelora_engine)
  elseif(folder STREQUAL "content")
    # The content checks load every resource the way the application does.
    set(lib pelora_app)
  elseif(TARGET pelora_${folder})
    set(lib pelora_${folder})
  else()
    message(FATAL_ERROR "tests for '${folder}': no library pelora_${folder}")
  endif()
  set(${out} ${lib} PARENT_SCOPE)
endfunction()

function(pelora_add_test_program name folder dir label)
  file(GLOB_RECURSE test_sources CONFIGURE_DEPENDS ${dir}/*.cpp)
  if(NOT test_sources)
    return()
  endif()
  pelora_library_for_tests(${folder} lib)
  add_executable(${name} ${test_sources})
  target_link_libraries(${name} PRIVATE ${lib} pelora_test_support pelora_build_paths pelora_source_tree
    GTest::gtest GTest::gmock GTest::gtest_main pelora_warnings)
  gtest_discover_tests(${name}
    # One value per property: gtest_discover_tests (CMake 3.25) keeps only the first entry
    # of a list, which left the video driver to chance outside scripts/test.
    PROPERTIES ENVIRONMENT "SDL_AUDIODRIVER=dummy" ENVIRONMENT_MODIFICATION "SDL_VIDEODRIVER=set:dummy"
      LABELS ${label}
    NO_PRETTY_VALUES
    DISCOVERY_TIMEOUT 60)
endfunction()

file(GLOB UNIT_DIRS LIST_DIRECTORIES true ${CMAKE_SOURCE_DIR}/tests/unit/*)
foreach(dir ${UNIT_DIRS})
  if(NOT IS_DIRECTORY ${dir})
    continue()
  endif()
  get_filename_component(folder ${dir} NAME)
  if(folder STREQUAL "engine")
    file(GLOB MODULE_DIRS LIST_DIRECTORIES true ${dir}/*)
    foreach(mdir ${MODULE_DIRS})
      if(IS_DIRECTORY ${mdir})
        get_filename_component(module ${mdir} NAME)
        pelora_add_test_program(test_engine_${module} engine ${mdir} unit)
      endif()
    endforeach()
  else()
    pelora_add_test_program(test_${folder} ${folder} ${dir} unit)
  endif()
endforeach()

file(GLOB SCREEN_DIRS LIST_DIRECTORIES true ${CMAKE_SOURCE_DIR}/tests/screens/*)
foreach(dir ${SCREEN_DIRS})
  if(IS_DIRECTORY ${dir})
    get_filename_component(folder ${dir} NAME)
    pelora_add_test_program(test_screens_${folder} ${folder} ${dir} screens)
  endif()
endforeach()

# The demo program starts headless, runs a second and writes its last frame.
if(TARGET pelora-demo)
  add_test(NAME pelora-demo.RunsHeadless
    COMMAND pelora-demo --headless --seconds 1 --screenshot ${CMAKE_BINARY_DIR}/pelora-demo-test.png)
  set_tests_properties(pelora-demo.RunsHeadless PROPERTIES LABELS slow
    ENVIRONMENT "SDL_AUDIODRIVER=dummy;SDL_VIDEODRIVER=dummy")
endif()

# Bad command lines of the game, the demo, the gallery and the simulator are refused alike.
if(TARGET pelora-bingo)
  add_test(NAME cli.BadCommandLinesAreRefusedWithALine
    COMMAND ${CMAKE_SOURCE_DIR}/tests/cli/command-line-test ${CMAKE_BINARY_DIR})
  set_tests_properties(cli.BadCommandLinesAreRefusedWithALine PROPERTIES LABELS slow)
  # The README, the manual page and --help agree on where the player's files live.
  add_test(NAME cli.TheDocsSayWhereEachFileLives
    COMMAND ${CMAKE_SOURCE_DIR}/tests/cli/where-files-are-test ${CMAKE_SOURCE_DIR} ${CMAKE_BINARY_DIR})
endif()

# The game installed as a desktop program: its layout and first start from another folder,
# the menu entry and metainfo validated, and the Debian package installed and removed in a
# scratch root (tests/install/install-test). Each skips with its reason when a tool is
# missing.
if(TARGET pelora-bingo)
  foreach(mode layout validate uninstall package)
    add_test(NAME install.${mode} COMMAND ${CMAKE_SOURCE_DIR}/tests/install/install-test ${mode} ${CMAKE_BINARY_DIR})
    set_tests_properties(install.${mode} PROPERTIES SKIP_RETURN_CODE 77 LABELS slow
      ENVIRONMENT "SDL_AUDIODRIVER=dummy;SDL_VIDEODRIVER=dummy")
  endforeach()
endif()

# A committed recording of three rounds replays headless to the record it was recorded with
# (tests/replay/replay-test; scripts/record-replay-fixture records it again).
if(TARGET pelora-bingo)
  add_test(NAME replay.ThreeRoundsEndInTheRecordedRecord
    COMMAND ${CMAKE_SOURCE_DIR}/tests/replay/replay-test $<TARGET_FILE:pelora-bingo> ${CMAKE_SOURCE_DIR})
  add_test(NAME replay.AFreshRecordingOfAutoplayReplaysToItsRecord
    COMMAND ${CMAKE_SOURCE_DIR}/tests/replay/replay-test $<TARGET_FILE:pelora-bingo> ${CMAKE_SOURCE_DIR} fresh)
  set_tests_properties(replay.ThreeRoundsEndInTheRecordedRecord replay.AFreshRecordingOfAutoplayReplaysToItsRecord
    PROPERTIES LABELS slow)
endif()

# Every picture of the gallery is made, and the run prints nothing on stderr
# (tests/gallery/gallery-test).
if(TARGET pelora-gallery)
  add_test(NAME gallery.EveryPictureIsMadeWithoutAWarning
    COMMAND ${CMAKE_SOURCE_DIR}/tests/gallery/gallery-test $<TARGET_FILE:pelora-gallery> ${CMAKE_BINARY_DIR}/gallery)
  set_tests_properties(gallery.EveryPictureIsMadeWithoutAWarning PROPERTIES LABELS slow
    ENVIRONMENT "SDL_AUDIODRIVER=dummy;SDL_VIDEODRIVER=dummy")
endif()

# The desktop window on a real X server of its own (tests/window/window-test): its place
# kept over five restarts under openbox, and the fullscreen round trip with no window
# manager. Each skips with its reason when Xvfb, openbox or xdotool is missing.
if(TARGET pelora-bingo AND NOT EMSCRIPTEN)
  foreach(mode restarts fullscreen)
    add_test(NAME window.${mode} COMMAND ${CMAKE_SOURCE_DIR}/tests/window/window-test ${mode} $<TARGET_FILE:pelora-bingo>)
    set_tests_properties(window.${mode} PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 240 LABELS slow)
  endforeach()
endif()

# Every gallery scene's node tree read for text outside its panel or the screen, texts over
# each other, covered buttons and faint text (tests/layout/layout-check).
if(TARGET pelora-gallery)
  add_test(NAME layout.GalleryScenesHaveNoNewLayoutHits
    COMMAND ${CMAKE_SOURCE_DIR}/tests/layout/layout-check $<TARGET_FILE:pelora-gallery> ${CMAKE_SOURCE_DIR})
  set_tests_properties(layout.GalleryScenesHaveNoNewLayoutHits PROPERTIES LABELS slow)
endif()
