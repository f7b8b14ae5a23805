# libFuzzer targets; only with -DWEXO_FUZZ=ON and clang.
if(NOT WEXO_FUZZ)
  return()
endif()
if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  message(FATAL_ERROR "WEXO_FUZZ=ON needs clang (CC=clang CXX=clang++)")
endif()

# The sources under test are compiled into each target itself so that they carry the fuzzer's coverage
# instrumentation.
file(GLOB WEXO_FUZZ_SERIALIZATION CONFIGURE_DEPENDS src/platform/serialization/*.cpp)
function(wexo_fuzz_target name)
  add_executable(${name} ${ARGN})
  target_include_directories(${name} PRIVATE src)
  target_compile_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined -fno-omit-frame-pointer -g -O1)
  target_link_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined)
  target_link_libraries(${name} PRIVATE ZLIB::ZLIB nlohmann_json::nlohmann_json fmt::fmt)
endfunction()

# The save file's MS-NRBF reader and writer.
wexo_fuzz_target(fuzz_nrbf fuzz/nrbf_fuzz.cpp ${WEXO_FUZZ_SERIALIZATION})
# The pasted item package's text layers and JSON reader.
wexo_fuzz_target(fuzz_package fuzz/package_fuzz.cpp ${WEXO_FUZZ_SERIALIZATION}
  src/itemcreator/package_text.cpp src/itemcreator/package_json.cpp src/itemcreator/serialized_form_members.cpp
  src/combat/weapon_types.cpp src/platform/services/log.cpp)
