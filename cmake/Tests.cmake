# One test program per folder under tests/unit/ (test_engine, test_data, ...) plus the
# headless screen tests; all of them discovered by CTest.
include(GoogleTest)
file(GLOB TEST_DIRS LIST_DIRECTORIES true ${CMAKE_SOURCE_DIR}/tests/unit/* ${CMAKE_SOURCE_DIR}/tests/screens)
file(GLOB_RECURSE TEST_SUPPORT CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/support/*.cpp)
foreach(dir ${TEST_DIRS})
  if(IS_DIRECTORY ${dir})
    get_filename_component(name ${dir} NAME)
    file(GLOB_RECURSE test_sources CONFIGURE_DEPENDS ${dir}/*.cpp)
    if(test_sources)
      add_executable(test_${name} ${test_sources} ${TEST_SUPPORT})
      target_include_directories(test_${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
      target_link_libraries(test_${name} PRIVATE pelora_game GTest::gtest GTest::gmock GTest::gtest_main pelora_warnings)
      gtest_discover_tests(test_${name}
        PROPERTIES ENVIRONMENT "SDL_AUDIODRIVER=dummy;SDL_VIDEODRIVER=dummy"
        NO_PRETTY_VALUES
        DISCOVERY_TIMEOUT 60)
    endif()
  endif()
endforeach()
