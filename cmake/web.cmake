# The web build (emcmake cmake, from scripts/web): the game's core and the headless runner for
# node, and the page's module. No toolkit: the page draws and plays through the browser. The game
# folder (dat/, cg/, res/fonts) comes from a build for this machine, whose tools make it.
if(NOT SORA_WEB_GAME_DIR)
  message(FATAL_ERROR "the web build needs -DSORA_WEB_GAME_DIR: the game folder a build for this machine made")
endif()
get_filename_component(SORA_ROOT ${CMAKE_CURRENT_LIST_DIR}/.. ABSOLUTE)

# The game throws for a bad start or script; the web's default is to catch nothing.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)

file(GLOB_RECURSE SORA_GAME_SOURCES CONFIGURE_DEPENDS
  ${SORA_ROOT}/src/core/*.cpp ${SORA_ROOT}/src/ui/*.cpp ${SORA_ROOT}/src/battle/*.cpp ${SORA_ROOT}/src/world/*.cpp
  ${SORA_ROOT}/src/story/*.cpp)
# Object libraries: every object is linked, so each operation's own definition is always the one
# in the program (the desktop links its archives whole for the same reason).
# The file layer's file system: the POSIX one over the machine's files (NODERAWFS) until the page
# gives one of its own storage.
add_library(soramina OBJECT ${SORA_GAME_SOURCES} ${SORA_ROOT}/src/platform/web/platform.cpp
  ${SORA_ROOT}/src/platform/posix/posix_files.cpp ${SORA_ROOT}/src/platform/posix/read_file_posix.cpp
  ${SORA_ROOT}/src/platform/posix/log_file.cpp ${SORA_ROOT}/src/platform/posix/user_dirs.cpp)
target_include_directories(soramina PUBLIC ${SORA_ROOT}/src)
include(${CMAKE_CURRENT_LIST_DIR}/cp932.cmake)
sora_use_cp932_table(soramina)

file(GLOB SORA_HEADLESS_SOURCES CONFIGURE_DEPENDS ${SORA_ROOT}/src/platform/headless/*.cpp)
add_library(soramina_headless OBJECT ${SORA_HEADLESS_SOURCES})
target_link_libraries(soramina_headless PUBLIC soramina)

# The runner for node, on the machine's own files (NODERAWFS).
add_executable(soramina4-node ${SORA_ROOT}/src/platform/web/node_main.cpp ${SORA_ROOT}/src/app/runner/script_runner.cpp)
target_link_libraries(soramina4-node PRIVATE soramina_headless soramina)
target_link_options(soramina4-node PRIVATE -sNODERAWFS=1 -sENVIRONMENT=node -sALLOW_MEMORY_GROWTH=1 -sEXIT_RUNTIME=1)
set_target_properties(soramina4-node PROPERTIES SUFFIX ".js")

# The page's module: the game with Asyncify (its sleeps give the page its turn), the game folder
# packed beside it (the faces are the page's web fonts, not packed), the save folder in the
# browser's storage (IDBFS).
file(GLOB SORA_PAGE_SOURCES CONFIGURE_DEPENDS ${SORA_ROOT}/src/platform/web/page_main.cpp
  ${SORA_ROOT}/src/platform/web/web_host.cpp ${SORA_ROOT}/src/platform/web/frame_json.cpp
  ${SORA_ROOT}/src/platform/web/page_files.cpp ${SORA_ROOT}/src/platform/web/page_text.cpp
  ${SORA_ROOT}/src/platform/web/mirror_text.cpp)
add_executable(soramina4 ${SORA_PAGE_SOURCES})
target_link_libraries(soramina4 PRIVATE soramina_headless soramina)  # the transcript's lines
target_link_options(soramina4 PRIVATE -sASYNCIFY=1 -sASYNCIFY_STACK_SIZE=65536 -sENVIRONMENT=web -sALLOW_MEMORY_GROWTH=1
  -sMODULARIZE=1 -sEXPORT_NAME=Soramina -sINVOKE_RUN=0 -sEXIT_RUNTIME=0 -lidbfs.js
  "-sEXPORTED_FUNCTIONS=['_main','_sora_post','_sora_page_hidden','_sora_control','_sora_idle','_sora_command','_sora_recorded','_sora_pad','_sora_mirror','_sora_soft_effects','_malloc','_free']"
  "-sEXPORTED_RUNTIME_METHODS=['FS','IDBFS','callMain','allocateUTF8','UTF8ToString']"
  "SHELL:--preload-file ${SORA_WEB_GAME_DIR}/dat@/game/dat" "SHELL:--preload-file ${SORA_WEB_GAME_DIR}/cg@/game/cg"
  "SHELL:--preload-file ${SORA_WEB_GAME_DIR}/res@/game/res" "SHELL:--exclude-file */fonts/*")
set_target_properties(soramina4 PROPERTIES SUFFIX ".js")
