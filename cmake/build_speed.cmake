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
function(if_precompile target)
  if(IF_PCH)
    target_precompile_headers(${target} PRIVATE ${IF_PCH_HEADERS} ${ARGN})
  endif()
endfunction()
