# Every fuzz/<target>.cpp defines LLVMFuzzerTestOneInput and is built into two programs:
#
#   fuzz_<target>        with KW_FUZZ: the libFuzzer program scripts/ci-fuzz runs. The whole
#                        build's instrumentation comes from cmake/sanitize.cmake; libFuzzer's own
#                        driver is added here.
#   fuzzreplay_<target>  with the tests: the same source with fuzz/replay/main.cpp, a driver that
#                        hands it every file of a folder. The test fuzz_replay.<target> replays
#                        tests/data/fuzz-regressions/<target>/, where the fuzzer's findings are
#                        kept with their fixes. A target that reuses its game window between
#                        inputs checks every input against a new window there.
#
# Both link every layer of the program.
file(GLOB KW_FUZZ_TARGETS CONFIGURE_DEPENDS fuzz/*.cpp)
foreach(src ${KW_FUZZ_TARGETS})
  get_filename_component(name ${src} NAME_WE)
  if(KW_FUZZ)
    add_executable(fuzz_${name} ${src})
    target_compile_options(fuzz_${name} PRIVATE -fsanitize=fuzzer)
    target_link_options(fuzz_${name} PRIVATE -fsanitize=fuzzer)
    target_link_libraries(fuzz_${name} PRIVATE kwcore)
    target_include_directories(fuzz_${name} PRIVATE ${PROJECT_SOURCE_DIR})
  endif()
  if(KW_BUILD_TESTS)
    add_executable(fuzzreplay_${name} ${src} fuzz/replay/main.cpp)
    target_link_libraries(fuzzreplay_${name} PRIVATE kwcore)
    target_include_directories(fuzzreplay_${name} PRIVATE ${PROJECT_SOURCE_DIR})
    add_test(NAME fuzz_replay.${name}
             COMMAND fuzzreplay_${name} ${PROJECT_SOURCE_DIR}/tests/data/fuzz-regressions/${name})
    set_tests_properties(fuzz_replay.${name} PROPERTIES
      ENVIRONMENT "QT_QPA_PLATFORM=offscreen;SDL_AUDIODRIVER=dummy;KW_FUZZ_FRESH_EVERY=1")
  endif()
endforeach()
