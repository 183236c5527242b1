# The game's data tables: mktables turns the UTF-8 sources of data/tables into the CP932 files of the
# game folder's dat/, together with the shipped save of a fresh hero. A player's own save lives elsewhere
# and is never touched by the build.
set(SORA_TABLE_SOURCE_DIR ${CMAKE_CURRENT_LIST_DIR}/../data/tables)
cmake_path(NORMAL_PATH SORA_TABLE_SOURCE_DIR)

add_executable(mktables
  ${CMAKE_CURRENT_LIST_DIR}/../tools/mktables/main.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../tools/mktables/sources.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../tools/mktables/dat_files.cpp)
target_link_libraries(mktables PRIVATE soramina_core)

set(SORA_TABLE_SOURCES)
foreach(table name e_job magic aiko item f open)
  list(APPEND SORA_TABLE_SOURCES ${SORA_TABLE_SOURCE_DIR}/${table}.tsv)
endforeach()

set(SORA_TABLE_OUTPUTS)
foreach(file name.dat e_job.dat magic.dat aiko.dat item.dat f.dat open.dat my.dat)
  list(APPEND SORA_TABLE_OUTPUTS ${SORA_GAME_DIR}/dat/${file})
endforeach()

add_custom_command(
  OUTPUT ${SORA_TABLE_OUTPUTS}
  COMMAND mktables ${SORA_TABLE_SOURCE_DIR} ${SORA_GAME_DIR}/dat
  DEPENDS mktables ${SORA_TABLE_SOURCES}
  COMMENT "Writing the game tables and the shipped save into ${SORA_GAME_DIR}/dat"
  VERBATIM)
add_custom_target(game_tables ALL DEPENDS ${SORA_TABLE_OUTPUTS})

if(TARGET soramina4)
  add_dependencies(soramina4 game_tables)
endif()
