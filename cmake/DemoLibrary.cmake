# The demo scene (demo/): an example of the engine at work, standing on the engine alone,
# shown by programs/pelora-demo.
file(GLOB DEMO_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/demo/*.cpp)
add_library(pelora_demo STATIC ${DEMO_SOURCES})
target_link_libraries(pelora_demo PUBLIC pelora_engine PRIVATE pelora_warnings)
# The game links none of it.
set(PELORA_PROGRAM_LIBS_pelora-demo pelora_demo)
