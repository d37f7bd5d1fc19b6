# The three programs as browser modules: <program>.js and <program>.wasm, each made by a factory
# (createProgram) the page or node calls with its options. The font is a subset of the game's own
# characters, the icon font a subset of the theme's icons (scripts/web makes both), each at the
# path the window reads it from.
set(DINO_WEB_FONT "${CMAKE_BINARY_DIR}/web-font.ttf" CACHE FILEPATH "The browser build's font subset")
set(DINO_WEB_ICON_FONT "${CMAKE_BINARY_DIR}/web-icons.ttf" CACHE FILEPATH "The browser build's icon font subset (the theme's icons)")
# SDL's sound needs these two of emscripten's library functions; the names start with "$", which
# no shell or build tool passes on untouched, so they go through a file.
file(WRITE "${CMAKE_BINARY_DIR}/web-library-functions.json" "[\"$autoResumeAudioContext\", \"$dynCall\"]")
set(web_link_options
  -fexceptions
  -sMODULARIZE=1 -sEXPORT_NAME=createProgram
  -sENVIRONMENT=web,node
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864
  -sEXIT_RUNTIME=1
  -sFORCE_FILESYSTEM=1 -lidbfs.js -lnodefs.js
  "SHELL:-sEXPORTED_RUNTIME_METHODS=[FS,ENV,addRunDependency,removeRunDependency,ccall,UTF8ToString]"
  "SHELL:-sEXPORTED_FUNCTIONS=[_main,_dino_save_now,_dino_frames_drawn,_dino_frames_busy_ms,_dino_render_scale,_dino_host_answer,_dino_button_centre,_dino_touch_area_centre,_dino_scene_name,_dino_screen_texts,_dino_page_count]"
  "SHELL:-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_BINARY_DIR}/web-library-functions.json"
  "SHELL:--embed-file ${DINO_WEB_FONT}@/usr/share/fonts/truetype/wqy/wqy-microhei.ttc"
  "SHELL:--embed-file ${DINO_WEB_ICON_FONT}@/usr/share/fonts/truetype/fork-awesome/forkawesome-webfont.ttf")
# The models, at the asset folder the browser build reads (/assets, see src/platform/assets.cpp).
if(EXISTS "${CMAKE_SOURCE_DIR}/assets/models")
  list(APPEND web_link_options "SHELL:--embed-file ${CMAKE_SOURCE_DIR}/assets/models@/assets/models")
endif()
foreach(program dinohunt vehicle-roam art-demos)
  if(TARGET ${program})
    set_target_properties(${program} PROPERTIES SUFFIX ".js" LINK_DEPENDS "${DINO_WEB_FONT};${DINO_WEB_ICON_FONT}")
    target_link_options(${program} PRIVATE ${web_link_options})
  endif()
endforeach()
