# Collects the .cpp files of the given folders for this tree: _win32.cpp files only when
# cross-compiling for Windows, _posix.cpp files only natively.
function(aurelind_sources out)
  set(result)
  foreach(dir ${ARGN})
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
    list(APPEND result ${found})
  endforeach()
  if(WIN32)
    list(FILTER result EXCLUDE REGEX "_posix\\.cpp$")
  else()
    list(FILTER result EXCLUDE REGEX "_win32\\.cpp$")
  endif()
  set(${out} ${result} PARENT_SCOPE)
endfunction()

# One library per layer, linked only to the layers below it (USES) and to the system libraries
# it calls in the cross tree (WIN32_LIBS). A layer's headers are reachable only through an
# include root of its own (build/layers/DIR/DIR links to the folder), so a file that includes
# a header of a layer it does not link fails to compile. EXCLUDE names files of the folder that
# belong to a program instead.
function(aurelind_layer name dir)
  cmake_parse_arguments(LAYER "" "" "USES;WIN32_LIBS;EXCLUDE" ${ARGN})
  set(root ${CMAKE_BINARY_DIR}/layers/${dir})
  if(NOT EXISTS ${root}/${dir})
    file(MAKE_DIRECTORY ${root})
    file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${dir} ${root}/${dir} SYMBOLIC)
  endif()
  aurelind_sources(sources ${dir})
  foreach(file ${LAYER_EXCLUDE})
    list(REMOVE_ITEM sources ${CMAKE_SOURCE_DIR}/${dir}/${file})
  endforeach()
  set(links ${LAYER_USES})
  if(WIN32)
    list(APPEND links ${LAYER_WIN32_LIBS})
  endif()
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${root})
    target_link_libraries(${name} PUBLIC ${links})
  else()
    # Nothing to compile in this tree: the layer still passes its headers and layers on.
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${root})
    target_link_libraries(${name} INTERFACE ${links})
  endif()
endfunction()
