# The game's CP932 conversion table: tools/mkcp932 asks the build machine's iconv for every
# character and writes the table the game converts with on every platform (an iconv of the
# platform's own is never asked). A build whose programs cannot run here (the web build) is given
# a host-built tool instead: -DSORA_CP932_TOOL=path.
set(SORA_CP932_TOOL "" CACHE FILEPATH "A mkcp932 built for this machine, for builds whose own programs cannot run here")
set(SORA_CP932_DIR ${CMAKE_BINARY_DIR}/generated)
set(SORA_CP932_TABLE ${SORA_CP932_DIR}/cp932_table.inc)
if(SORA_CP932_TOOL)
  set(sora_cp932_tool ${SORA_CP932_TOOL})
elseif(CMAKE_CROSSCOMPILING)
  message(FATAL_ERROR "a cross build needs -DSORA_CP932_TOOL: tools/mkcp932 built for this machine")
else()
  add_executable(mkcp932 ${CMAKE_CURRENT_LIST_DIR}/../tools/mkcp932/main.cpp)
  set(sora_cp932_tool mkcp932)
endif()
add_custom_command(
  OUTPUT ${SORA_CP932_TABLE}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${SORA_CP932_DIR}
  COMMAND ${sora_cp932_tool} ${SORA_CP932_TABLE}
  DEPENDS ${sora_cp932_tool}
  COMMENT "Writing the CP932 table from this machine's iconv"
  VERBATIM)
add_custom_target(cp932_table DEPENDS ${SORA_CP932_TABLE})

# Gives a library of the game's text code the table.
function(sora_use_cp932_table target)
  target_include_directories(${target} PRIVATE ${SORA_CP932_DIR})
  add_dependencies(${target} cp932_table)
endfunction()
