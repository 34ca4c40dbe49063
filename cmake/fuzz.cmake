# With KW_FUZZ, every fuzz/<target>.cpp becomes a libFuzzer program fuzz_<target>
# (scripts/ci-fuzz runs them). The instrumentation of the whole build is set in
# cmake/sanitize.cmake; these programs add libFuzzer's driver. They link the tools' common
# pieces as well: the harness writes its sound with the tools' WAV writer.
if(KW_FUZZ)
  file(GLOB KW_FUZZ_TARGETS CONFIGURE_DEPENDS fuzz/*.cpp)
  foreach(src ${KW_FUZZ_TARGETS})
    get_filename_component(name ${src} NAME_WE)
    add_executable(fuzz_${name} ${src})
    target_compile_options(fuzz_${name} PRIVATE -fsanitize=fuzzer)
    target_link_options(fuzz_${name} PRIVATE -fsanitize=fuzzer)
    target_link_libraries(fuzz_${name} PRIVATE kwcore kwtools)
    target_include_directories(fuzz_${name} PRIVATE ${CMAKE_SOURCE_DIR})
  endforeach()
endif()
