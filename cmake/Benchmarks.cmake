# Each file in bench/ is its own program; each prints the ratio it exists for.
file(GLOB BENCH_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/bench/*.cpp)
foreach(src ${BENCH_SOURCES})
  get_filename_component(name ${src} NAME_WE)
  add_executable(bench_${name} ${src})
  target_link_libraries(bench_${name} PRIVATE pelora_game pelora_source_tree benchmark::benchmark pelora_warnings)
endforeach()
