# The program is built in layers, each a library of its own that sees only the headers of the
# layers below it: an include against the order fails to compile, a call against it to link.
#
#   platform    the system contract and its services: files, clock, sound, store, drawing
#   settings    the play's values, the stored keys, the story's shape
#   stage       the stage and the drawing of its pictures
#   windows     the game window (scenario/) and the title menu, dialogs and panels (menus/)
#   translation the story's text in other languages: templates, catalogs, the translated layout
#   port        what the port adds to the windows: zoom, full screen, backlog, skip, resume...
#   check       the data checker
#   storyboard  the storyboard
#
# Each layer's headers are reached through a folder of its own in the build tree that holds
# only links to that layer's sources, so a layer's include path holds its own folder and those
# of the layers it links, nothing else.
set(KW_LAYER_INCLUDES ${CMAKE_BINARY_DIR}/layers)

# kw_layer(NAME <layer> FOLDERS <folders and root headers of src> [LINKS <targets>]
#          [SOURCES <more sources>])
function(kw_layer)
  cmake_parse_arguments(L "" "NAME" "FOLDERS;LINKS;SOURCES" ${ARGN})
  set(include_dir ${KW_LAYER_INCLUDES}/${L_NAME})
  file(MAKE_DIRECTORY ${include_dir})
  set(sources)
  foreach(entry ${L_FOLDERS})
    set(source ${PROJECT_SOURCE_DIR}/src/${entry})
    file(CREATE_LINK ${source} ${include_dir}/${entry} SYMBOLIC)
    if(IS_DIRECTORY ${source})
      # A layer's folder holds its face at the top and a subfolder for each of its subsystems.
      file(GLOB_RECURSE found CONFIGURE_DEPENDS ${source}/*.cpp ${source}/*.h)
      # The programs' main() lives beside the layer it starts; a module loaded at run time
      # (port/feed/websocket/) is a target of its own.
      list(FILTER found EXCLUDE REGEX "/main\\.cpp$")
      list(FILTER found EXCLUDE REGEX "/websocket/")
      list(APPEND sources ${found})
    else()
      list(APPEND sources ${source})
    endif()
  endforeach()
  add_library(kw_${L_NAME} STATIC ${sources} ${L_SOURCES})
  target_include_directories(kw_${L_NAME} PUBLIC ${include_dir})
  target_link_libraries(kw_${L_NAME} PUBLIC ${L_LINKS})
endfunction()
