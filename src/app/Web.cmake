# The browser build: one set of objects linked twice, as the page's module and as a node
# program that runs the same game headless (its autoplay must match the native one).
set(TB_WEB_OPT "-O3" CACHE STRING "emscripten's optimisation level for the web link")
set(TB_WEB_FONT_SOURCE "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf")
set(TB_WEB_FONT_DIR "${CMAKE_BINARY_DIR}/web-font")
set(TB_WEB_FONT "${TB_WEB_FONT_DIR}/DejaVuSans.ttf")

# The page carries only the glyphs the renderer bakes (Latin-1), without hinting or layout
# tables: about 16 KB instead of the whole font's 740 KB.
add_custom_command(
  OUTPUT "${TB_WEB_FONT}"
  COMMAND ${CMAKE_COMMAND} -E make_directory "${TB_WEB_FONT_DIR}"
  COMMAND /usr/bin/python3 -m fontTools.subset "${TB_WEB_FONT_SOURCE}" --unicodes=U+0020-00FF
          --no-hinting --layout-features= --drop-tables+=GSUB,GPOS,GDEF,kern,FFTM
          --output-file=${TB_WEB_FONT}
  DEPENDS "${TB_WEB_FONT_SOURCE}"
  COMMENT "Subsetting the font for the page"
  VERBATIM)
add_custom_target(web_font DEPENDS "${TB_WEB_FONT}")

file(GLOB TB_WEB_ASSET_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/*/*.json
     ${CMAKE_SOURCE_DIR}/assets/*/*/*.json)

add_library(turnbuckle_objects OBJECT main.cpp CommandLine.cpp RunSession.cpp FrontEndStep.cpp
            HeadlessRunner.cpp AutoPlayer.cpp RouteAutoPlayer.cpp
            OnScreenControls.cpp KeyboardPad.cpp GamepadPad.cpp FrameTimes.cpp WebFrontEnd.cpp WebTouchIds.cpp)
target_link_libraries(turnbuckle_objects PUBLIC content render audio)
tb_layer_includes(turnbuckle_objects platform ${TB_GAME_FOLDERS} content render audio app)

set(TB_WEB_COMMON_LINK
    ${TB_WEB_OPT} -sALLOW_MEMORY_GROWTH=1 -lidbfs.js -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
    -sEXPORTED_RUNTIME_METHODS=FS,ccall,UTF8ToString
    "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@/assets"
    "SHELL:--exclude-file *.md")

add_executable(turnbuckle $<TARGET_OBJECTS:turnbuckle_objects>)
target_link_libraries(turnbuckle PRIVATE turnbuckle_objects)
add_dependencies(turnbuckle web_font)
# GL errors are not read back per call: the renderer checks its shaders itself.
target_link_options(turnbuckle PRIVATE ${TB_WEB_COMMON_LINK} -sENVIRONMENT=web -sGL_TRACK_ERRORS=0
                    "SHELL:--preload-file ${TB_WEB_FONT}@/font/DejaVuSans.ttf")
set_target_properties(turnbuckle PROPERTIES SUFFIX ".js" LINK_DEPENDS "${TB_WEB_FONT};${TB_WEB_ASSET_FILES}")

add_executable(turnbuckle-node $<TARGET_OBJECTS:turnbuckle_objects>)
target_link_libraries(turnbuckle-node PRIVATE turnbuckle_objects)
target_link_options(turnbuckle-node PRIVATE ${TB_WEB_COMMON_LINK} -sENVIRONMENT=node -sEXIT_RUNTIME=1)
set_target_properties(turnbuckle-node PROPERTIES SUFFIX ".js" LINK_DEPENDS "${TB_WEB_ASSET_FILES}")
