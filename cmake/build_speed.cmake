# Build speed. The third-party headers that most sources include (the JSON library reaches
# most of the engine and game through the field codecs) are parsed once per library or test
# program instead of once per source. Programs of a single source (benchmarks, fuzz targets)
# gain nothing from it and are left alone. IF_PCH=OFF builds without, which shows a missing
# include the precompiled set would hide.
option(IF_PCH "Precompile the common third-party headers" ON)

set(IF_PCH_HEADERS
  <algorithm> <functional> <memory> <string> <string_view> <unordered_map> <vector>
  <fmt/format.h> <glm/glm.hpp> <glm/gtc/quaternion.hpp> <nlohmann/json.hpp>)

# Precompiles IF_PCH_HEADERS (and any headers given) for `target`.
# A target compiled as one batch parses its headers once anyway and is left alone.
function(if_precompile target)
  get_target_property(batch ${target} UNITY_BUILD_BATCH_SIZE)
  if(IF_PCH AND NOT (IF_UNITY AND batch EQUAL 0))
    target_precompile_headers(${target} PRIVATE ${IF_PCH_HEADERS} ${ARGN})
  endif()
endfunction()

# Unity builds: each library and test program compiles its sources in batches of eight, which
# halves the CPU time of a whole build (the shared headers are parsed once a batch). Sources
# therefore keep their file-local names distinct within a target. IF_UNITY=OFF compiles one
# source at a time, which suits editing a single file and shows a missing include that a batch
# would hide. The sanitized and browser trees (the asan and web presets) compile each library and
# program as a single batch (test programs excepted, see tests/CMakeLists.txt): the least work
# for a tree that is built whole, and a build that fails when two sources of one target define
# the same file-local name.
option(IF_UNITY "Compile each target's sources in batches" ON)
set(IF_UNITY_BATCH 8 CACHE STRING "Sources compiled together in one batch")
if(IF_UNITY)
  set(CMAKE_UNITY_BUILD ON)
  set(CMAKE_UNITY_BUILD_BATCH_SIZE ${IF_UNITY_BATCH})
  # GCC takes a batched source for a header and flags every type of an anonymous namespace
  # used in a class of another file; inside one program that is harmless.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-subobject-linkage)
  endif()
endif()
