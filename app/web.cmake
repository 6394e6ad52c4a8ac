# The browser page: idle-factory.js/.wasm/.data beside index.html in IF_WEB_PAGE_DIR, with the
# navigation library's modules under nav/. scripts/build-web builds this.
set(IF_WEB_PAGE_DIR "${CMAKE_BINARY_DIR}/page" CACHE PATH "Where the web page is written")

add_executable(idle-factory
  ${CMAKE_CURRENT_SOURCE_DIR}/web_main.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/web_platform.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/headless_run.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/screen_size.cpp)
target_link_libraries(idle-factory PRIVATE game engine_render engine_audio)
set_target_properties(idle-factory PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${IF_WEB_PAGE_DIR}")

set(font_dejavu /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf)
set(font_wqy /usr/share/fonts/truetype/wqy/wqy-microhei.ttc)
target_link_options(idle-factory PRIVATE
  -sENVIRONMENT=web -sALLOW_MEMORY_GROWTH=1 -lidbfs.js
  "SHELL:--js-library ${CMAKE_CURRENT_SOURCE_DIR}/web_library.js"
  "-sEXPORTED_RUNTIME_METHODS=['UTF8ToString','FS','addRunDependency','removeRunDependency']"
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@/assets"
  "SHELL:--preload-file ${font_dejavu}@${font_dejavu}"
  "SHELL:--preload-file ${font_wqy}@${font_wqy}")
# Relink when the shipped data changes.
file(GLOB_RECURSE if_web_assets CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/assets/*")
set_property(TARGET idle-factory APPEND PROPERTY LINK_DEPENDS ${if_web_assets}
  "${CMAKE_CURRENT_SOURCE_DIR}/web_library.js")

set(nav_dist "${IF_WEB_NODE_MODULES}/@recast-navigation")
set(page_files
  "${CMAKE_SOURCE_DIR}/web/index.html|index.html"
  "${CMAKE_SOURCE_DIR}/web/page.js|page.js"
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
add_custom_target(web_page_files ALL DEPENDS ${page_outputs})
