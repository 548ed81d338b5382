# The 2D engine layer: everything under engine/, knowing nothing of the game.
file(GLOB_RECURSE ENGINE_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/engine/*.cpp)
# The browser's own backend pieces build for the browser only.
if(NOT EMSCRIPTEN)
  list(FILTER ENGINE_SOURCES EXCLUDE REGEX "^${CMAKE_SOURCE_DIR}/engine/backends/web/")
endif()
add_library(pelora_engine STATIC ${ENGINE_SOURCES})
target_include_directories(pelora_engine PUBLIC ${CMAKE_SOURCE_DIR})
target_link_libraries(pelora_engine
  PUBLIC SDL2::SDL2 SDL2_image::SDL2_image SDL2_ttf::SDL2_ttf SDL2_mixer::SDL2_mixer pugixml::pugixml rapidjson Threads::Threads
  PRIVATE pelora_warnings)
# On X the window asks whether a window manager runs, which decides how fullscreen is made.
if(NOT EMSCRIPTEN)
  find_package(X11)
  if(X11_FOUND)
    target_link_libraries(pelora_engine PRIVATE X11::X11)
    target_compile_definitions(pelora_engine PRIVATE PELORA_HAVE_X11=1)
  endif()
endif()
