# The libraries of the browser build. scripts/web builds them for wasm from Debian's source packages
# into WEXO_WEB_PREFIX and copies the header-only ones (JSON, fmt, CLI11) there from Debian's -dev
# packages; nothing of the desktop's /usr is seen by the wasm compiler.
set(WEXO_WEB_PREFIX "" CACHE PATH "Prefix of the wasm libraries (scripts/web builds it)")
if(NOT EXISTS "${WEXO_WEB_PREFIX}/lib/libSDL2.a")
  message(FATAL_ERROR "WEXO_WEB_PREFIX='${WEXO_WEB_PREFIX}' holds no wasm libraries: build the browser version with scripts/web")
endif()
list(PREPEND CMAKE_FIND_ROOT_PATH "${WEXO_WEB_PREFIX}")
list(PREPEND CMAKE_PREFIX_PATH "${WEXO_WEB_PREFIX}")
set(ZLIB_ROOT "${WEXO_WEB_PREFIX}")

find_package(SDL2 REQUIRED CONFIG)
find_package(SDL2_image REQUIRED CONFIG)
find_package(SDL2_ttf REQUIRED CONFIG)
find_package(SDL2_mixer REQUIRED CONFIG)
find_package(box2d 2.4 REQUIRED CONFIG)
find_package(ZLIB REQUIRED)
find_package(PNG REQUIRED)

# Static builds name their targets *-static; the game links the plain names.
foreach(lib SDL2 SDL2_image SDL2_ttf SDL2_mixer)
  if(NOT TARGET ${lib}::${lib})
    add_library(${lib}::${lib} INTERFACE IMPORTED)
    target_link_libraries(${lib}::${lib} INTERFACE ${lib}::${lib}-static)
  endif()
endforeach()

add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json INTERFACE "${WEXO_WEB_PREFIX}/include")
add_library(CLI11::CLI11 INTERFACE IMPORTED)
target_include_directories(CLI11::CLI11 INTERFACE "${WEXO_WEB_PREFIX}/include")
add_library(fmt::fmt INTERFACE IMPORTED)
target_include_directories(fmt::fmt INTERFACE "${WEXO_WEB_PREFIX}/include")
target_compile_definitions(fmt::fmt INTERFACE FMT_HEADER_ONLY=1)

# The HTTP client uses the browser's fetch (its *_web.cpp sources); no curl, no threads.
set(WEXO_NET_LIBRARIES "")

# A few readers catch exceptions (JSON parse errors, bad save files): keep C++ exceptions on.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)

# The C++ library of Debian's emscripten has C++20 coroutines only under <experimental/coroutine>.
include_directories(BEFORE SYSTEM ${CMAKE_SOURCE_DIR}/cmake/web_compat)
add_compile_options(-Wno-deprecated-experimental-coroutine)
