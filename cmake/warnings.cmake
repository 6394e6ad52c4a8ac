# Warnings on everywhere; CI (environment variable CI set at the first configure) turns them
# into errors. Kept in the cache, so a re-run of CMake during a build without CI keeps it.
set(if_werror_default OFF)
if(DEFINED ENV{CI})
  set(if_werror_default ON)
endif()
option(IF_WERROR "Treat compiler warnings as errors" ${if_werror_default})
add_compile_options(-Wall -Wextra -Wpedantic)
if(IF_WERROR)
  add_compile_options(-Werror)
endif()

if(IF_SANITIZE)
  # -O1: the sanitizers' own advice; the tests run about eight times faster than at -O0 and
  # the reports still point at the right lines.
  add_compile_options(-O1 -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

# Adds the sources of one folder tree (globbed, so new files need no list edits).
function(if_glob_sources out dir)
  file(GLOB_RECURSE found CONFIGURE_DEPENDS "${dir}/*.cpp")
  set(${out} ${found} PARENT_SCOPE)
endfunction()
