# Dependencies of the browser build (emscripten). Header-only libraries come from the system
# include folder, seen through a folder of links so that the system's C library headers stay
# out of the browser's sysroot; libsodium and protobuf-lite are the wasm archives that
# scripts/setup-web builds into build/web-deps/prefix. Emscripten's own ports download at build
# time and fail here, so none is used: GLFW and WebGL come from its built-in libraries.
set(IF_WEB_DEPS_PREFIX "${CMAKE_SOURCE_DIR}/build/web-deps/prefix" CACHE PATH
    "Where scripts/setup-web installed the wasm builds of libsodium and protobuf-lite")

set(if_system_headers "${CMAKE_BINARY_DIR}/system-headers")
file(MAKE_DIRECTORY "${if_system_headers}")
foreach(dir nlohmann fmt glm CLI)
  if(NOT EXISTS "/usr/include/${dir}")
    message(FATAL_ERROR "/usr/include/${dir} is missing: run scripts/setup")
  endif()
  file(CREATE_LINK "/usr/include/${dir}" "${if_system_headers}/${dir}" SYMBOLIC)
endforeach()
foreach(header stb_truetype.h stb_image.h stb_image_write.h stb_rect_pack.h)
  file(CREATE_LINK "/usr/include/stb/${header}" "${if_system_headers}/${header}" SYMBOLIC)
endforeach()

function(if_header_only_target name)
  add_library(${name} INTERFACE IMPORTED)
  target_include_directories(${name} SYSTEM INTERFACE "${if_system_headers}")
endfunction()
if_header_only_target(nlohmann_json::nlohmann_json)
if_header_only_target(glm::glm)
if_header_only_target(CLI11::CLI11)
if_header_only_target(fmt::fmt)
target_compile_definitions(fmt::fmt INTERFACE FMT_HEADER_ONLY=1)

# Debian compiles stb's implementations into a library; the browser build compiles them once.
add_library(if_web_stb STATIC "${CMAKE_SOURCE_DIR}/web/stb_implementations.c")
target_include_directories(if_web_stb SYSTEM PUBLIC "${if_system_headers}")
add_library(PkgConfig::STB ALIAS if_web_stb)

foreach(lib sodium protobuf-lite)
  if(NOT EXISTS "${IF_WEB_DEPS_PREFIX}/lib/lib${lib}.a")
    message(FATAL_ERROR "${IF_WEB_DEPS_PREFIX}/lib/lib${lib}.a is missing: run scripts/setup-web")
  endif()
endforeach()
add_library(PkgConfig::SODIUM STATIC IMPORTED)
set_target_properties(PkgConfig::SODIUM PROPERTIES
  IMPORTED_LOCATION "${IF_WEB_DEPS_PREFIX}/lib/libsodium.a"
  INTERFACE_INCLUDE_DIRECTORIES "${IF_WEB_DEPS_PREFIX}/include")
add_library(protobuf::libprotobuf-lite STATIC IMPORTED)
set_target_properties(protobuf::libprotobuf-lite PROPERTIES
  IMPORTED_LOCATION "${IF_WEB_DEPS_PREFIX}/lib/libprotobuf-lite.a"
  INTERFACE_INCLUDE_DIRECTORIES "${IF_WEB_DEPS_PREFIX}/include")

# The navigation library's wasm build and JS API, from npm (web/node_modules).
set(IF_WEB_NODE_MODULES "${CMAKE_SOURCE_DIR}/web/node_modules")
if(NOT EXISTS "${IF_WEB_NODE_MODULES}/@recast-navigation/core/dist/index.mjs")
  message(FATAL_ERROR "${IF_WEB_NODE_MODULES}/@recast-navigation is missing: run scripts/setup-web")
endif()

# Exceptions are used (bad files are refused by throwing inside the readers); emscripten turns
# their catching off unless asked.
add_compile_options(-fexceptions)
# The browser's libc++ offers coroutines only as the experimental header, which clang 14 flags
# as deprecated in every coroutine; that is the toolchain's state, not a fault of ours.
add_compile_options(-Wno-deprecated-experimental-coroutine)
add_link_options(-fexceptions)
