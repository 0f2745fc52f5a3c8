# A layer sees its own folders and those of the layers below it, and nothing else of src/: its include path is a
# folder of links. An include that points upwards does not compile.
#
# Layers are object libraries because classes register themselves; a linker would drop them from an archive.
function(add_layer name)
  cmake_parse_arguments(PARSE_ARGV 1 layer "" "ABOVE" "FOLDERS;LIBRARIES")
  set(links ${PROJECT_BINARY_DIR}/layers/${name})
  file(MAKE_DIRECTORY ${links})
  add_library(${name} OBJECT src/engine/precompiled.h)
  set_target_properties(${name} PROPERTIES LINKER_LANGUAGE CXX)
  foreach(folder IN LISTS layer_FOLDERS)
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/src/${folder} ${links}/${folder} SYMBOLIC)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS src/${folder}/*.cpp)
    target_sources(${name} PRIVATE ${sources})
  endforeach()
  target_include_directories(${name} PUBLIC ${links})
  target_link_libraries(${name} PUBLIC fmt::fmt ${layer_ABOVE} PRIVATE ${layer_LIBRARIES})
  target_precompile_headers(${name} PRIVATE ${PROJECT_SOURCE_DIR}/src/engine/precompiled.h)
endfunction()

# An executable that holds the whole game.
function(add_program name)
  add_executable(${name} ${ARGN})
  target_link_libraries(${name} PRIVATE engine save framework chapters)
endfunction()
