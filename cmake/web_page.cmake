# The page of the browser build, in <build>/page: the game (wexo.js + wexo.wasm), its data package
# (wexo.data with its loader wexo-data.js: the assets the desktop build generated, and the fonts) and
# the page's own files from web/.
set(WEXO_WEB_ASSETS "${CMAKE_SOURCE_DIR}/build/assets" CACHE PATH "The built assets folder of the desktop build")
if(NOT IS_DIRECTORY "${WEXO_WEB_ASSETS}/ItemData")
  message(FATAL_ERROR "No built assets in WEXO_WEB_ASSETS='${WEXO_WEB_ASSETS}': build the desktop game first (scripts/web does)")
endif()
set(WEXO_PAGE_DIR ${CMAKE_BINARY_DIR}/page)
file(MAKE_DIRECTORY ${WEXO_PAGE_DIR})

set_target_properties(wexo PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${WEXO_PAGE_DIR} SUFFIX ".js")
target_link_options(wexo PRIVATE
  -sENVIRONMENT=web
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB
  -sFORCE_FILESYSTEM=1 -lidbfs.js            # saves live in IndexedDB, mounted at /idbfs
  -sFETCH=1                                  # the HTTP client's browser side
  -sEXPORTED_FUNCTIONS=_main,_malloc,_free,_wexo_on_tab_switch
  -sEXPORTED_RUNTIME_METHODS=FS
  # SDL's browser sound calls two runtime functions from its inline JavaScript (listed in a file, as
  # their names begin with $); one of them resumes the sound on the first key, mouse press or touch,
  # since browsers keep a page silent until then.
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/cmake/web_js_library.json
  --pre-js ${CMAKE_SOURCE_DIR}/web/wexo-pre.js)
set_property(TARGET wexo APPEND PROPERTY LINK_DEPENDS ${CMAKE_SOURCE_DIR}/web/wexo-pre.js)

# The data package. Text looks its fonts up where Debian installs them, so they go to the same place.
set(WEXO_WEB_FONTS /usr/share/fonts/truetype/quicksand/Quicksand-Medium.ttf
                   /usr/share/fonts/truetype/quicksand/Quicksand-Bold.ttf)
set(WEXO_PACKAGE_ARGS --preload ${WEXO_WEB_ASSETS}@/assets)
foreach(font ${WEXO_WEB_FONTS})
  list(APPEND WEXO_PACKAGE_ARGS ${font}@${font})
endforeach()
file(GLOB_RECURSE WEXO_WEB_ASSET_FILES CONFIGURE_DEPENDS ${WEXO_WEB_ASSETS}/*)
add_custom_command(
  OUTPUT ${WEXO_PAGE_DIR}/wexo.data ${WEXO_PAGE_DIR}/wexo-data.js
  COMMAND ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs
          python3 ${EMSCRIPTEN_ROOT_PATH}/tools/file_packager.py ${WEXO_PAGE_DIR}/wexo.data
          ${WEXO_PACKAGE_ARGS} --exclude .source-files --no-node --js-output=${WEXO_PAGE_DIR}/wexo-data.js
  DEPENDS ${WEXO_WEB_ASSET_FILES} ${WEXO_WEB_FONTS}
  COMMENT "Packaging the assets for the page"
  VERBATIM)

# The page's own files.
file(GLOB WEXO_PAGE_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/web/*)
list(FILTER WEXO_PAGE_SOURCES EXCLUDE REGEX "/(wexo-pre\\.js|serve\\.mjs)$")
set(WEXO_PAGE_COPIES)
foreach(src ${WEXO_PAGE_SOURCES})
  get_filename_component(name ${src} NAME)
  add_custom_command(OUTPUT ${WEXO_PAGE_DIR}/${name}
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${src} ${WEXO_PAGE_DIR}/${name}
    DEPENDS ${src} VERBATIM)
  list(APPEND WEXO_PAGE_COPIES ${WEXO_PAGE_DIR}/${name})
endforeach()

add_custom_target(wexo_page ALL DEPENDS ${WEXO_PAGE_DIR}/wexo.data ${WEXO_PAGE_COPIES})
add_dependencies(wexo wexo_page)
