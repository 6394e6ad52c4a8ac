# The browser page: idle-factory.js/.wasm/.data beside index.html in IF_WEB_PAGE_DIR, with the
# navigation library's modules under nav/. scripts/build-web builds this.
set(IF_WEB_PAGE_DIR "${CMAKE_BINARY_DIR}/page" CACHE PATH "Where the web page is written")

add_executable(idle-factory
  ${CMAKE_CURRENT_SOURCE_DIR}/web_main.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/web_platform.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/headless_run.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/save_schedule.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/screen_size.cpp)
target_link_libraries(idle-factory PRIVATE game engine_render engine_audio engine_nav_build)
set_target_properties(idle-factory PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${IF_WEB_PAGE_DIR}")

# The fonts cut to the characters the game's texts use (web/subset_fonts.py), placed where the
# renderer looks for the full ones.
find_program(IF_SYSTEM_PYTHON NAMES python3 PATHS /usr/bin NO_DEFAULT_PATH)
if(NOT IF_SYSTEM_PYTHON)
  set(IF_SYSTEM_PYTHON python3)
endif()
set(font_dejavu /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf)
set(font_wqy /usr/share/fonts/truetype/wqy/wqy-microhei.ttc)
set(fonts_dir "${CMAKE_BINARY_DIR}/page-fonts")
file(GLOB_RECURSE if_web_texts CONFIGURE_DEPENDS
  "${CMAKE_SOURCE_DIR}/assets/*.json" "${CMAKE_SOURCE_DIR}/game/*.cpp" "${CMAKE_SOURCE_DIR}/game/*.h"
  "${CMAKE_SOURCE_DIR}/engine/*.cpp" "${CMAKE_SOURCE_DIR}/engine/*.h")
add_custom_command(OUTPUT "${fonts_dir}/DejaVuSans.ttf" "${fonts_dir}/wqy-microhei.ttf"
  COMMAND ${IF_SYSTEM_PYTHON} "${CMAKE_SOURCE_DIR}/web/subset_fonts.py" "${fonts_dir}"
          --texts "${CMAKE_SOURCE_DIR}/assets" "${CMAKE_SOURCE_DIR}/game" "${CMAKE_SOURCE_DIR}/engine"
          --font "${font_dejavu}=DejaVuSans.ttf" "${font_wqy}=wqy-microhei.ttf"
  DEPENDS "${CMAKE_SOURCE_DIR}/web/subset_fonts.py" ${if_web_texts} VERBATIM)
add_custom_target(web_fonts DEPENDS "${fonts_dir}/DejaVuSans.ttf" "${fonts_dir}/wqy-microhei.ttf")
add_dependencies(idle-factory web_fonts)

target_link_options(idle-factory PRIVATE
  -sENVIRONMENT=web -sALLOW_MEMORY_GROWTH=1 -lidbfs.js
  "SHELL:--js-library ${CMAKE_CURRENT_SOURCE_DIR}/web_library.js"
  "-sEXPORTED_RUNTIME_METHODS=['UTF8ToString','FS','addRunDependency','removeRunDependency']"
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@/assets"
  "SHELL:--preload-file ${fonts_dir}/DejaVuSans.ttf@${font_dejavu}"
  "SHELL:--preload-file ${fonts_dir}/wqy-microhei.ttf@${font_wqy}")
# Relink when the shipped data changes.
file(GLOB_RECURSE if_web_assets CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/assets/*")
set_property(TARGET idle-factory APPEND PROPERTY LINK_DEPENDS ${if_web_assets}
  "${CMAKE_CURRENT_SOURCE_DIR}/web_library.js" "${fonts_dir}/DejaVuSans.ttf"
  "${fonts_dir}/wqy-microhei.ttf")

set(nav_dist "${IF_WEB_NODE_MODULES}/@recast-navigation")
set(page_files
  "${CMAKE_SOURCE_DIR}/web/page.js|page.js"
  "${CMAKE_SOURCE_DIR}/web/manifest.webmanifest|manifest.webmanifest"
  "${nav_dist}/core/dist/index.mjs|nav/core.mjs"
  "${nav_dist}/wasm/dist/recast-navigation.wasm.js|nav/recast-navigation.wasm.js"
  "${nav_dist}/wasm/dist/recast-navigation.wasm.wasm|nav/recast-navigation.wasm.wasm")
set(page_outputs)
foreach(entry ${page_files})
  string(REPLACE "|" ";" pair "${entry}")
  list(GET pair 0 from)
  list(GET pair 1 to)
  add_custom_command(OUTPUT "${IF_WEB_PAGE_DIR}/${to}"
    COMMAND ${CMAKE_COMMAND} -E copy "${from}" "${IF_WEB_PAGE_DIR}/${to}"
    DEPENDS "${from}" VERBATIM)
  list(APPEND page_outputs "${IF_WEB_PAGE_DIR}/${to}")
endforeach()
# The app's icons, drawn by the atlas tool.
set(icon_outputs "${IF_WEB_PAGE_DIR}/icons/icon-192.png" "${IF_WEB_PAGE_DIR}/icons/icon-512.png"
  "${IF_WEB_PAGE_DIR}/icons/icon-maskable-512.png")
add_custom_command(OUTPUT ${icon_outputs}
  COMMAND ${IF_SYSTEM_PYTHON} "${CMAKE_SOURCE_DIR}/tools/atlas/make_atlas.py"
          --app-icons "${IF_WEB_PAGE_DIR}/icons"
  DEPENDS "${CMAKE_SOURCE_DIR}/tools/atlas/make_atlas.py" VERBATIM)
list(APPEND page_outputs ${icon_outputs})
add_custom_target(web_page_files ALL DEPENDS ${page_outputs})

# Last: index.html and the service worker stamped with the build's hash, then every file
# beside its gzip and brotli copies (web/finish_page.py). Runs on every build; quick when
# nothing changed.
add_custom_target(web_page_finish ALL
  COMMAND ${IF_SYSTEM_PYTHON} "${CMAKE_SOURCE_DIR}/web/finish_page.py" "${IF_WEB_PAGE_DIR}"
          "${CMAKE_SOURCE_DIR}/web/index.html" "${CMAKE_SOURCE_DIR}/web/sw.js"
  VERBATIM)
add_dependencies(web_page_finish idle-factory web_page_files)
