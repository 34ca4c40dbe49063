# KW_FUZZ builds one libFuzzer program per fuzz/*.cpp. The library is instrumented for coverage
# and built with AddressSanitizer and UndefinedBehaviorSanitizer, so every program that links it
# also links their runtimes.
option(KW_FUZZ "Build the libFuzzer targets (clang only)" OFF)

if(KW_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "KW_FUZZ needs clang: configure with CC=clang CXX=clang++")
  endif()
  set(KW_FUZZ_SANITIZERS -fsanitize=address,undefined -fno-sanitize-recover=undefined
                         -fno-omit-frame-pointer)
  target_compile_options(kwcore PRIVATE -fsanitize=fuzzer-no-link ${KW_FUZZ_SANITIZERS})
  target_link_options(kwcore INTERFACE ${KW_FUZZ_SANITIZERS})

  file(GLOB KW_FUZZ_TARGETS CONFIGURE_DEPENDS fuzz/*.cpp)
  foreach(src ${KW_FUZZ_TARGETS})
    get_filename_component(name ${src} NAME_WE)
    add_executable(fuzz_${name} ${src})
    target_compile_options(fuzz_${name} PRIVATE -fsanitize=fuzzer ${KW_FUZZ_SANITIZERS})
    target_link_options(fuzz_${name} PRIVATE -fsanitize=fuzzer ${KW_FUZZ_SANITIZERS})
    target_link_libraries(fuzz_${name} PRIVATE kwcore)
    target_include_directories(fuzz_${name} PRIVATE ${CMAKE_SOURCE_DIR})
  endforeach()
endif()
