# One static library per folder of src/. Sources are globbed so that adding a file needs no
# list edit; CONFIGURE_DEPENDS re-runs the glob on every build.
#
# Types register themselves from static initialisers in their own .cpp, so anything that links
# a module must take every object file of it: modules link each other (MODULES) and are linked by
# programs (furrow_link_modules) as whole archives. DEPS are ordinary libraries.
function(furrow_module name)
  cmake_parse_arguments(ARG "" "" "MODULES;DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PRIVATE furrow_warnings)
  foreach(module ${ARG_MODULES})
    target_link_libraries(${name} PUBLIC "$<LINK_LIBRARY:WHOLE_ARCHIVE,${module}>")
  endforeach()
  if(ARG_DEPS)
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
    set_property(GLOBAL APPEND PROPERTY FURROW_ALL_DEPS ${ARG_DEPS})
  endif()
  set_property(GLOBAL APPEND PROPERTY FURROW_ALL_MODULES ${name})
endfunction()

# Links the game module, and through it every engine module, into the one shared game library.
# The modules stay private (their objects live in that library once; naming each one again here
# would put its archive on the link line twice); the outside libraries they use are passed on, so
# a program that calls one of them directly links it too.
function(furrow_link_all_modules target)
  get_property(deps GLOBAL PROPERTY FURROW_ALL_DEPS)
  furrow_link_modules(${target} game)
  if(deps)
    list(REMOVE_DUPLICATES deps)
    target_link_libraries(${target} PUBLIC ${deps})
  endif()
endfunction()

function(furrow_link_modules target)
  foreach(lib ${ARGN})
    target_link_libraries(${target} PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${lib}>")
  endforeach()
endfunction()
