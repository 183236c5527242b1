# Game media: every picture, sound effect and piece of music of the game
# folder, made at build time by our own tools from the sources in data/media.
#   pictures      tools/mkmedia (QPainter drawing code)  -> cg/*.bmp, res/*
#   sound effects data/media/sfx.sh (sox recipes)         -> dat/*.wav
#   music         data/media/music/*.abc (abc2midi, then  -> dat/*.mid
#                 tools/midiloop for a seamless loop)
# The target media_sheet redraws docs/contact-sheet.png for review.

get_filename_component(SORA_MEDIA_ROOT "${CMAKE_CURRENT_LIST_DIR}/.." ABSOLUTE)
set(SORA_MEDIA_SRC ${SORA_MEDIA_ROOT}/data/media)
if(NOT DEFINED SORA_GAME_DIR)
  set(SORA_GAME_DIR ${CMAKE_BINARY_DIR})
endif()

find_program(SORA_ABC2MIDI abc2midi)
if(NOT SORA_ABC2MIDI)
  message(FATAL_ERROR "abc2midi was not found: install the Debian package 'abcmidi' (scripts/setup installs it)")
endif()
find_program(SORA_SOX sox)
if(NOT SORA_SOX)
  message(FATAL_ERROR "sox was not found: install the Debian package 'sox' (scripts/setup installs it)")
endif()

# --- pictures ---------------------------------------------------------------
file(GLOB SORA_MKMEDIA_SOURCES CONFIGURE_DEPENDS
  ${SORA_MEDIA_ROOT}/tools/mkmedia/*.cpp ${SORA_MEDIA_ROOT}/tools/mkmedia/*.h)
add_executable(mkmedia ${SORA_MKMEDIA_SOURCES})
target_link_libraries(mkmedia PRIVATE Qt6::Gui Qt6::Svg)
set_target_properties(mkmedia PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tools)

set(SORA_CG_FILES map.bmp unit-1.bmp ghost.bmp char-1.bmp s.bmp jau.bmp jau2.bmp jau3.bmp
  f.bmp room.bmp title.bmp)
foreach(i RANGE 0 26)
  list(APPEND SORA_CG_FILES unit${i}.bmp)
endforeach()
foreach(i RANGE 2 18)
  list(APPEND SORA_CG_FILES boss${i}.bmp)
endforeach()
foreach(i RANGE 0 3)
  list(APPEND SORA_CG_FILES pic${i}.bmp)
endforeach()
foreach(i RANGE 1 7)
  list(APPEND SORA_CG_FILES hana${i}.bmp)
endforeach()
set(SORA_RES_FILES ken.bmp card.bmp end2.bmp
  glyph_help.png glyph_pet.png glyph_item.png glyph_opening.png glyph_hero.png icon.svg)
foreach(size 16 32 48 64 128 256)
  list(APPEND SORA_RES_FILES icon-${size}.png)
endforeach()
list(TRANSFORM SORA_CG_FILES PREPEND ${SORA_GAME_DIR}/cg/ OUTPUT_VARIABLE SORA_CG_OUTPUTS)
list(TRANSFORM SORA_RES_FILES PREPEND ${SORA_GAME_DIR}/res/ OUTPUT_VARIABLE SORA_RES_OUTPUTS)

set(SORA_MKMEDIA_ARGS --cg ${SORA_GAME_DIR}/cg --res ${SORA_GAME_DIR}/res --icon ${SORA_MEDIA_SRC}/icon.svg)
add_custom_command(
  OUTPUT ${SORA_CG_OUTPUTS} ${SORA_RES_OUTPUTS}
  COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen $<TARGET_FILE:mkmedia> ${SORA_MKMEDIA_ARGS}
  DEPENDS mkmedia ${SORA_MEDIA_SRC}/icon.svg
  COMMENT "Drawing the game's pictures"
  VERBATIM)

add_custom_target(media_sheet
  COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen $<TARGET_FILE:mkmedia> ${SORA_MKMEDIA_ARGS}
          --sheet ${SORA_MEDIA_ROOT}/docs/contact-sheet.png
  DEPENDS mkmedia
  COMMENT "Drawing docs/contact-sheet.png"
  VERBATIM)

# --- sound effects ----------------------------------------------------------
set(SORA_SFX_FILES 1.wav on1.wav off1.wav item.wav walk.wav)
list(TRANSFORM SORA_SFX_FILES PREPEND ${SORA_GAME_DIR}/dat/ OUTPUT_VARIABLE SORA_SFX_OUTPUTS)
add_custom_command(
  OUTPUT ${SORA_SFX_OUTPUTS}
  COMMAND ${CMAKE_COMMAND} -E env SOX=${SORA_SOX} sh ${SORA_MEDIA_SRC}/sfx.sh ${SORA_GAME_DIR}/dat
  DEPENDS ${SORA_MEDIA_SRC}/sfx.sh
  COMMENT "Synthesising the sound effects"
  VERBATIM)

# --- music ------------------------------------------------------------------
# abc2midi's own file lands in the build tree; midiloop moves its notes onto the beat and its end
# onto the last bar line, so the piece loops without a seam, and fails on a file it cannot loop.
add_executable(midiloop ${SORA_MEDIA_ROOT}/tools/midiloop/main.cpp ${SORA_MEDIA_ROOT}/src/platform/sdl/music_check.cpp)
target_link_libraries(midiloop PRIVATE soramina_core)
set_target_properties(midiloop PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tools)

set(SORA_MUSIC claping lumo0 lumo1 lumo2 lumo3 lumo4 lumo5 lumo_s1 lumo_s2 lumo_s3 lumo_s4)
set(SORA_MUSIC_OUTPUTS)
foreach(piece IN LISTS SORA_MUSIC)
  set(in ${SORA_MEDIA_SRC}/music/${piece}.abc)
  set(compiled ${CMAKE_BINARY_DIR}/media/music/${piece}.mid)
  set(out ${SORA_GAME_DIR}/dat/${piece}.mid)
  add_custom_command(
    OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/media/music ${SORA_GAME_DIR}/dat
    COMMAND ${CMAKE_COMMAND} -DABC2MIDI=${SORA_ABC2MIDI} -DIN=${in} -DOUT=${compiled}
            -P ${SORA_MEDIA_ROOT}/tools/mkmedia/abc2midi.cmake
    COMMAND midiloop ${compiled} ${out}
    DEPENDS ${in} ${SORA_MEDIA_ROOT}/tools/mkmedia/abc2midi.cmake midiloop
    COMMENT "Compiling the score ${piece}.abc"
    VERBATIM)
  list(APPEND SORA_MUSIC_OUTPUTS ${out})
endforeach()

add_custom_target(game_media ALL
  DEPENDS ${SORA_CG_OUTPUTS} ${SORA_RES_OUTPUTS} ${SORA_SFX_OUTPUTS} ${SORA_MUSIC_OUTPUTS})
if(TARGET soramina4)
  add_dependencies(soramina4 game_media)
endif()
