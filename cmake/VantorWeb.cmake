# vantor_web_page(<target> [DATA <from>@<to>...] [TITLE <text>] [KEYS <text>]
#                 [WIDTH <pixels> HEIGHT <pixels>])
# makes the program <target> of a web build (VANTOR_PLATFORM web) a page: the
# program becomes <target>.js and <target>.wasm, the files and folders of
# DATA are packed into <target>.data, each folder <from> showing at <to> in
# the program's file system (whose working folder is /: "data@/" puts the
# contents of data/ where a desktop game finds them in its working folder),
# and index.html and the engine's font are written beside them. The folder is then a static site: serve it and open
# index.html. TITLE names the page; KEYS is the line of keys shown under the
# game; WIDTH and HEIGHT are the drawing's size in pixels (the configured
# window size, 1024 x 768 unless set), which the page keeps in proportion.
set(VANTOR_WEB_SOURCE_DIR ${CMAKE_CURRENT_LIST_DIR}/../engine/platform/web)

function(vantor_web_page target)
  cmake_parse_arguments(PAGE "" "TITLE;KEYS;WIDTH;HEIGHT" "DATA" ${ARGN})
  if(NOT PAGE_TITLE)
    set(PAGE_TITLE ${target})
  endif()
  set_target_properties(${target} PROPERTIES SUFFIX ".js")
  target_link_options(${target} PRIVATE
    # The game loop sleeps between frames: the page's browser runs meanwhile.
    -sASYNCIFY -sASYNCIFY_IGNORE_INDIRECT=1
    -sALLOW_MEMORY_GROWTH=1 -sFORCE_FILESYSTEM=1 -lidbfs.js
    -sENVIRONMENT=web,node -sEXIT_RUNTIME=1 -sEXPORTED_RUNTIME_METHODS=FS
    --pre-js ${VANTOR_WEB_SOURCE_DIR}/vantor-pre.js)
  foreach(data ${PAGE_DATA})
    target_link_options(${target} PRIVATE "SHELL:--preload-file ${data}")
  endforeach()
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${VANTOR_WEB_SOURCE_DIR}/vantor-pre.js)

  get_property(font GLOBAL PROPERTY VANTOR_FONT_FILE)
  set(VT_PAGE_TITLE ${PAGE_TITLE})
  set(VT_PAGE_KEYS ${PAGE_KEYS})
  set(VT_PAGE_SCRIPT ${target}.js)
  set(VT_PAGE_WIDTH ${PAGE_WIDTH})
  set(VT_PAGE_HEIGHT ${PAGE_HEIGHT})
  if(NOT VT_PAGE_WIDTH OR NOT VT_PAGE_HEIGHT)
    set(VT_PAGE_WIDTH 1024)
    set(VT_PAGE_HEIGHT 768)
  endif()
  set(page ${CMAKE_CURRENT_BINARY_DIR}/${target}-index.html)
  configure_file(${VANTOR_WEB_SOURCE_DIR}/index.html.in ${page} @ONLY)
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${page} $<TARGET_FILE_DIR:${target}>/index.html
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${font} $<TARGET_FILE_DIR:${target}>/vt-font.ttf
    VERBATIM)
endfunction()
