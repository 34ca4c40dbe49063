# The code page 932 tables of kw_platform (src/platform/text/cp932_table.h) are written at build time
# by tools/cp932_table.cpp, which asks Qt's ICU "windows-31j" converter about every character;
# the game itself then decodes and encodes without ICU. The generator is built before the layers
# and sees only Qt Core and that header.
add_executable(tool_cp932_table tools/cp932_table.cpp)
target_include_directories(tool_cp932_table PRIVATE ${PROJECT_SOURCE_DIR}/src)
target_link_libraries(tool_cp932_table PRIVATE Qt6::Core)

set(KW_CP932_TABLE ${CMAKE_BINARY_DIR}/generated/cp932_table.cpp)
# A sanitized build's generator may keep ICU's caches to the end; that is no leak of the game's.
add_custom_command(OUTPUT ${KW_CP932_TABLE}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/generated
  COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0
          $<TARGET_FILE:tool_cp932_table> ${KW_CP932_TABLE}
  DEPENDS tool_cp932_table
  COMMENT "Writing the code page 932 tables from ICU's windows-31j converter")
target_sources(kw_platform PRIVATE ${KW_CP932_TABLE})
