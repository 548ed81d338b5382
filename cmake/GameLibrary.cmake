# The game's libraries, one per floor of PELORA_FLOORS (top-level CMakeLists.txt), each
# linking only the floors below it.
set(below pelora_engine rapidjson)
set(GAME_LIBRARIES)
list(LENGTH PELORA_FLOORS n)
math(EXPR last "${n} - 1")
foreach(i RANGE 0 ${last} 3)
  math(EXPR j "${i} + 1")
  math(EXPR k "${i} + 2")
  list(GET PELORA_FLOORS ${j} dir)
  list(GET PELORA_FLOORS ${k} lib)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
  if(sources)
    add_library(${lib} STATIC ${sources})
    target_link_libraries(${lib} PUBLIC ${below} PRIVATE pelora_warnings)
  else()
    add_library(${lib} INTERFACE)
    target_link_libraries(${lib} INTERFACE ${below})
  endif()
  list(APPEND GAME_LIBRARIES ${lib})
  set(below ${lib})
endforeach()

# Everything the game is made of, for the programs, benchmarks and fuzzers.
add_library(pelora_game INTERFACE)
target_link_libraries(pelora_game INTERFACE ${below})

# The run options answer --version with the project's version.
target_compile_definitions(pelora_platform PRIVATE PELORA_VERSION="${PROJECT_VERSION}")
