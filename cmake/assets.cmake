# Generated art and sound, and the built assets folder <build>/assets.
#
# The built folder is a copy of assets/ (synced on every build; only changed
# files are copied, files deleted from assets/ are removed) plus everything
# wexo-assetgen renders from assets-src/. The game, wexo-tool and the tests
# depend on it, so they always run on a complete folder.
#
# This file doubles as the sync script: the build runs it again with
# `cmake -DWEXO_SYNC_SRC=... -DWEXO_SYNC_DST=... -P cmake/assets.cmake`.

if(CMAKE_SCRIPT_MODE_FILE)
  # --- script mode: mirror assets/ into the built folder -------------------
  file(MAKE_DIRECTORY "${WEXO_SYNC_DST}")
  file(GLOB_RECURSE now RELATIVE "${WEXO_SYNC_SRC}" "${WEXO_SYNC_SRC}/*")
  # A copy gets the time of copying, so it is newer than its source until the
  # source is edited: a warm build compares time stamps and copies nothing.
  # (file(COPY) keeps stamps only to the second here, which copied every file
  # on every build.)
  foreach(rel IN LISTS now)
    if("${WEXO_SYNC_SRC}/${rel}" IS_NEWER_THAN "${WEXO_SYNC_DST}/${rel}")
      get_filename_component(dir "${WEXO_SYNC_DST}/${rel}" DIRECTORY)
      file(MAKE_DIRECTORY "${dir}")
      file(COPY_FILE "${WEXO_SYNC_SRC}/${rel}" "${WEXO_SYNC_DST}/${rel}")
    endif()
  endforeach()
  set(manifest "${WEXO_SYNC_DST}/.source-files")
  if(EXISTS "${manifest}")
    file(STRINGS "${manifest}" before)
    foreach(rel IN LISTS before)
      list(FIND now "${rel}" at)
      if(at EQUAL -1 AND NOT rel MATCHES "\\.\\.")
        file(REMOVE "${WEXO_SYNC_DST}/${rel}")
      endif()
    endforeach()
  endif()
  list(JOIN now "\n" text)
  file(WRITE "${manifest}" "${text}\n")
  return()
endif()

# --- the generator ----------------------------------------------------------
# Standalone: it links no part of the game, so it builds while the rest does.
file(GLOB WEXO_ASSETGEN_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/tools/assetgen/*.cpp)
list(REMOVE_ITEM WEXO_ASSETGEN_SOURCES ${CMAKE_SOURCE_DIR}/src/tools/assetgen/main.cpp)
add_library(wexo_assetgen_core STATIC ${WEXO_ASSETGEN_SOURCES})
target_include_directories(wexo_assetgen_core PUBLIC ${CMAKE_SOURCE_DIR}/src)
target_link_libraries(wexo_assetgen_core PUBLIC
  SDL2::SDL2 SDL2_image::SDL2_image SDL2_ttf::SDL2_ttf PkgConfig::RSVG nlohmann_json::nlohmann_json)

add_executable(wexo-assetgen ${CMAKE_SOURCE_DIR}/src/tools/assetgen/main.cpp)
target_link_libraries(wexo-assetgen PRIVATE wexo_assetgen_core)

# --- the built assets folder ------------------------------------------------
set(WEXO_BUILT_ASSETS_DIR ${CMAKE_BINARY_DIR}/assets)
set(WEXO_EMOJI_FONT /usr/share/fonts/truetype/noto/NotoColorEmoji.ttf CACHE FILEPATH "Colour emoji font for item icons")
file(GLOB_RECURSE WEXO_ASSETGEN_INPUTS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets-src/*)
set(WEXO_ASSETGEN_STAMP ${CMAKE_BINARY_DIR}/assetgen.stamp)

# Leak checking is off for the generator run: in sanitizer builds the font and
# SVG libraries keep caches alive until exit, which is no fault of ours.
add_custom_command(
  OUTPUT ${WEXO_ASSETGEN_STAMP}
  COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0
          $<TARGET_FILE:wexo-assetgen>
          --source ${CMAKE_SOURCE_DIR}/assets-src
          --out ${WEXO_BUILT_ASSETS_DIR}
          --font ${WEXO_EMOJI_FONT}
          --stamp ${WEXO_ASSETGEN_STAMP}
  DEPENDS wexo-assetgen ${WEXO_ASSETGEN_INPUTS}
  COMMENT "Generating icons, pictures, sounds and music into assets/"
  VERBATIM)
add_custom_target(wexo_assets_generated DEPENDS ${WEXO_ASSETGEN_STAMP})

add_custom_target(wexo_assets_sync
  COMMAND ${CMAKE_COMMAND} -DWEXO_SYNC_SRC=${CMAKE_SOURCE_DIR}/assets -DWEXO_SYNC_DST=${WEXO_BUILT_ASSETS_DIR}
          -P ${CMAKE_CURRENT_LIST_FILE}
  COMMENT "Syncing assets/ into the built assets folder"
  VERBATIM)

# Generated files are written after the copy, so they win if assets/ ever holds the same path.
add_dependencies(wexo_assets_generated wexo_assets_sync)

add_custom_target(wexo_assets ALL)
add_dependencies(wexo_assets wexo_assets_sync wexo_assets_generated)
add_dependencies(wexo wexo_assets)
add_dependencies(wexo-tool wexo_assets)

# The tests and benchmarks are defined after this file is included; wire them
# once the whole top-level file has been read.
function(_wexo_assets_wire_late)
  if(TARGET wexo_tests)
    add_dependencies(wexo_tests wexo_assets)
    # The generator's own tests call its library directly.
    target_link_libraries(wexo_tests PRIVATE wexo_assetgen_core)
  endif()
  if(TARGET bench_assetgen)
    target_link_libraries(bench_assetgen PRIVATE wexo_assetgen_core)
  endif()
endfunction()
cmake_language(DEFER CALL _wexo_assets_wire_late)
