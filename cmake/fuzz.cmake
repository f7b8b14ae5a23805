# libFuzzer targets; only with -DWEXO_FUZZ=ON and clang.
if(NOT WEXO_FUZZ)
  return()
endif()
if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  message(FATAL_ERROR "WEXO_FUZZ=ON needs clang (CC=clang CXX=clang++)")
endif()

# The serialization sources are compiled into the target itself so that they
# carry the fuzzer's coverage instrumentation.
file(GLOB WEXO_FUZZ_SERIALIZATION CONFIGURE_DEPENDS src/platform/serialization/*.cpp)
add_executable(fuzz_nrbf fuzz/nrbf_fuzz.cpp ${WEXO_FUZZ_SERIALIZATION})
target_include_directories(fuzz_nrbf PRIVATE src)
target_compile_options(fuzz_nrbf PRIVATE -fsanitize=fuzzer,address,undefined -fno-omit-frame-pointer -g -O1)
target_link_options(fuzz_nrbf PRIVATE -fsanitize=fuzzer,address,undefined)
target_link_libraries(fuzz_nrbf PRIVATE ZLIB::ZLIB)
