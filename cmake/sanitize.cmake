# Instrumentation of the whole build. It is set for the directory before any target is made, so
# the library, the program, the tools, the tests, the benchmarks and the fuzz targets all take
# the same flags.
#
# KW_SANITIZE builds everything with AddressSanitizer (leak detection included) and
# UndefinedBehaviorSanitizer; any report of undefined behaviour ends the process, so a test that
# triggers one fails.
#
# KW_FUZZ (clang only) builds the same sanitizers and libFuzzer's coverage instrumentation into
# everything; the fuzz targets themselves add libFuzzer's driver (cmake/fuzz.cmake).
option(KW_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
option(KW_FUZZ "Build the libFuzzer targets (clang only)" OFF)

set(KW_SANITIZE_FLAGS -fsanitize=address,undefined -fno-sanitize-recover=undefined
                      -fno-omit-frame-pointer)

if(KW_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "KW_FUZZ needs clang: configure with CC=clang CXX=clang++")
  endif()
  add_compile_options(-fsanitize=fuzzer-no-link ${KW_SANITIZE_FLAGS}
                      -fsanitize-coverage-ignorelist=${PROJECT_SOURCE_DIR}/fuzz/coverage-ignore.txt)
  add_link_options(${KW_SANITIZE_FLAGS})
elseif(KW_SANITIZE)
  add_compile_options(${KW_SANITIZE_FLAGS})
  add_link_options(${KW_SANITIZE_FLAGS})
  # The standard library's own checks (an empty optional dereferenced, an index past a vector's
  # end) end the process too, where the release build would read whatever lies there.
  add_compile_definitions(_GLIBCXX_ASSERTIONS)
endif()
