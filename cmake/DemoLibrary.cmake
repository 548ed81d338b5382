# The demo scene (demo/): an example of the engine at work, standing on the engine alone,
# shown by programs/pelora-demo.
file(GLOB DEMO_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/demo/*.cpp)
add_library(pelora_demo STATIC ${DEMO_SOURCES})
target_link_libraries(pelora_demo PUBLIC pelora_engine PRIVATE pelora_warnings)
set(PELORA_PROGRAM_LIBS_pelora-demo pelora_demo)

# Until the home scene is the game's first scene, app/SceneFactory shows the demo's pages.
target_link_libraries(pelora_app PUBLIC pelora_demo)
