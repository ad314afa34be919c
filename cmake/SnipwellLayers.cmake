# Layers that the build enforces. No target sees the repository root: each layer's folder is
# reached through a folder of its own in the build tree that holds one link to it
# (build/layers/core/core -> <source>/core), and that folder is a public include directory of the
# layer's target only. A target thus sees the headers of exactly the layers it links, and an
# include of any other layer fails to compile. Each layer's headers also form a header set that
# `all_verify_interface_header_sets` compiles one by one with only the layer's own usage, which
# catches a wrong include in a header that no source file of its own layer includes.

# Makes `folder` (a top-level folder of the repository) visible to `target` and to whatever links
# it (`scope` PUBLIC or INTERFACE; PRIVATE for an executable).
function(snipwell_layer_root target folder scope)
  set(root ${PROJECT_BINARY_DIR}/layers/${folder})
  if(NOT IS_SYMLINK ${root}/${folder})
    file(MAKE_DIRECTORY ${root})
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${folder} ${root}/${folder} SYMBOLIC)
  endif()
  file(GLOB_RECURSE headers CONFIGURE_DEPENDS RELATIVE ${PROJECT_SOURCE_DIR}/${folder}
       ${PROJECT_SOURCE_DIR}/${folder}/*.h)
  if(scope STREQUAL "PRIVATE" OR NOT headers)
    target_include_directories(${target} ${scope} ${root})
    return()
  endif()
  list(TRANSFORM headers PREPEND ${root}/${folder}/)
  target_sources(${target} ${scope} FILE_SET HEADERS BASE_DIRS ${root} FILES ${headers})
  set_target_properties(${target} PROPERTIES VERIFY_INTERFACE_HEADER_SETS ON)
endfunction()

# A layer of the game: every .cpp below the calling folder in one static library (an interface
# library while the folder has none yet), linked with the layers it may use.
function(snipwell_add_layer name)
  get_filename_component(folder ${CMAKE_CURRENT_SOURCE_DIR} NAME)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(sources)
    add_library(${name} STATIC ${sources})
    target_link_libraries(${name} PUBLIC ${ARGN})
    snipwell_layer_root(${name} ${folder} PUBLIC)
  else()
    add_library(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE ${ARGN})
    snipwell_layer_root(${name} ${folder} INTERFACE)
  endif()
endfunction()
