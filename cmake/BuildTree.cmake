# What programs and tests run straight from the build folder know of the source tree. The
# libraries know none of it: the engine takes resource trees as candidates, and the game
# names none.

# BuildPaths.h: the source, resources and test-fixture folders, for the tests.
configure_file(${CMAKE_SOURCE_DIR}/cmake/BuildPaths.h.in ${CMAKE_BINARY_DIR}/generated/BuildPaths.h @ONLY)
add_library(pelora_build_paths INTERFACE)
target_include_directories(pelora_build_paths INTERFACE ${CMAKE_BINARY_DIR}/generated)

# Linked into every executable of the build, so each finds the source tree's resources/
# after any resources/ beside it, wherever the build folder is.
configure_file(${CMAKE_SOURCE_DIR}/cmake/SourceTreeResources.cpp.in
  ${CMAKE_BINARY_DIR}/generated/SourceTreeResources.cpp @ONLY)
add_library(pelora_source_tree OBJECT ${CMAKE_BINARY_DIR}/generated/SourceTreeResources.cpp)
target_link_libraries(pelora_source_tree PRIVATE pelora_engine pelora_warnings)
