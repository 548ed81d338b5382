# One warning set for every target of ours; third-party headers come in as SYSTEM.
add_library(pelora_warnings INTERFACE)
target_compile_options(pelora_warnings INTERFACE -Wall -Wextra -Wpedantic $<$<CXX_COMPILER_ID:GNU>:-Wshadow=local>
  -Wnon-virtual-dtor -Woverloaded-virtual -Wno-unused-parameter)
if(PELORA_WERROR)
  target_compile_options(pelora_warnings INTERFACE -Werror)
endif()
