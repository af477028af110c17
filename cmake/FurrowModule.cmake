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
  endif()
  set_property(GLOBAL APPEND PROPERTY FURROW_ALL_MODULES ${name})
endfunction()

# Links every module defined so far (the game binary, test and benchmark programs).
function(furrow_link_all_modules target)
  get_property(modules GLOBAL PROPERTY FURROW_ALL_MODULES)
  furrow_link_modules(${target} ${modules})
endfunction()

function(furrow_link_modules target)
  foreach(lib ${ARGN})
    target_link_libraries(${target} PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${lib}>")
  endforeach()
endfunction()
