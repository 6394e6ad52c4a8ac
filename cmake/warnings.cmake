# Warnings on everywhere; CI (environment variable CI set) turns them into errors.
add_compile_options(-Wall -Wextra -Wpedantic)
if(DEFINED ENV{CI})
  add_compile_options(-Werror)
endif()

if(IF_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

# Adds the sources of one folder tree (globbed, so new files need no list edits).
function(if_glob_sources out dir)
  file(GLOB_RECURSE found CONFIGURE_DEPENDS "${dir}/*.cpp")
  set(${out} ${found} PARENT_SCOPE)
endfunction()
