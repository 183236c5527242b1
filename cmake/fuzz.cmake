# libFuzzer targets for the game's readers (clang only): the save file, the three kinds of
# table, the scenario script and the CP932 conversions. Each target is built with ASan and
# UBSan; `fuzz_all` builds them all. scripts/reliability runs them on fuzz/corpus/<target>.
get_filename_component(SORA_ROOT ${CMAKE_CURRENT_LIST_DIR}/.. ABSOLUTE)

set(SORA_FUZZ_COMPILE -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined
    -fno-omit-frame-pointer -g)
set(SORA_FUZZ_LINK -fsanitize=fuzzer,address,undefined)

# The readers need only the core: records, line reader, tables, save file, text.
file(GLOB SORA_FUZZ_CORE_SOURCES CONFIGURE_DEPENDS ${SORA_ROOT}/src/core/*.cpp)
add_library(soramina_fuzz_core STATIC ${SORA_FUZZ_CORE_SOURCES} ${SORA_ROOT}/src/platform/posix/platform.cpp
  ${SORA_ROOT}/src/platform/posix/posix_files.cpp ${SORA_ROOT}/src/platform/posix/read_file_posix.cpp
  ${SORA_ROOT}/src/platform/posix/log_file.cpp ${SORA_ROOT}/src/platform/posix/user_dirs.cpp)
target_include_directories(soramina_fuzz_core PUBLIC ${SORA_ROOT}/src ${SORA_ROOT})
target_compile_options(soramina_fuzz_core PUBLIC ${SORA_FUZZ_COMPILE})
sora_use_cp932_table(soramina_fuzz_core)

# The script reader lives beside the runner, which drives the whole game: it links the game's
# sources (no toolkit) built the same way.
file(GLOB_RECURSE SORA_FUZZ_GAME_SOURCES CONFIGURE_DEPENDS
  ${SORA_ROOT}/src/ui/*.cpp ${SORA_ROOT}/src/battle/*.cpp ${SORA_ROOT}/src/world/*.cpp
  ${SORA_ROOT}/src/story/*.cpp ${SORA_ROOT}/src/platform/headless/*.cpp)
add_library(soramina_fuzz_game STATIC ${SORA_FUZZ_GAME_SOURCES})
target_link_libraries(soramina_fuzz_game PUBLIC soramina_fuzz_core ${SORA_GAME_LIBRARIES})

add_custom_target(fuzz_all)
foreach(name save string_table magic_table item_table text script)
  add_executable(fuzz_${name} ${SORA_ROOT}/fuzz/${name}.cpp)
  if(name STREQUAL "script")
    target_link_libraries(fuzz_${name} PRIVATE soramina_fuzz_game)
  else()
    target_link_libraries(fuzz_${name} PRIVATE soramina_fuzz_core)
  endif()
  target_link_options(fuzz_${name} PRIVATE ${SORA_FUZZ_LINK})
  set_target_properties(fuzz_${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fuzz)
  add_dependencies(fuzz_all fuzz_${name})
endforeach()
