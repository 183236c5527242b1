# The Windows program's music: every score of the game folder rendered at build time by
# FluidSynth with the SoundFont the Linux build plays them with, to Ogg Vorbis beside the
# program (dat/<piece>.ogg), which the program decodes as it plays (stb_vorbis) and loops. On
# Linux, FluidSynth plays the scores themselves; Windows has no FluidSynth, and its own MIDI synth
# sounds nothing like the SoundFont. About 8 MB for the eleven pieces, where WAV would be 100.
# Each piece is made as the page's is (tools/webmusic/loop_music.py): played once and twice over,
# it keeps the first pass with the last bars' notes ringing into its beginning, and dat/<piece>.json
# says where the loop starts again, to the sample.
find_program(SORA_FLUIDSYNTH fluidsynth)
find_program(SORA_SOX sox)
find_package(Python3 COMPONENTS Interpreter)
set(SORA_WIN_SOUNDFONT /usr/share/sounds/sf2/TimGM6mb.sf2 CACHE FILEPATH "The SoundFont the Windows music is rendered with")
file(GLOB SORA_WIN_SCORES ${SORA_WIN_GAME_DIR}/dat/*.mid)
if(NOT SORA_FLUIDSYNTH OR NOT SORA_SOX OR NOT Python3_Interpreter_FOUND OR NOT EXISTS ${SORA_WIN_SOUNDFONT}
   OR NOT SORA_WIN_SCORES)
  message(WARNING "the Windows music is not rendered (fluidsynth, sox, python3, timgm6mb-soundfont and the scores of "
                  "${SORA_WIN_GAME_DIR}/dat are needed; scripts/setup --windows): the program plays without it")
  return()
endif()
set(SORA_WIN_PIECES)
foreach(score ${SORA_WIN_SCORES})
  get_filename_component(piece ${score} NAME_WE)
  set(out ${CMAKE_BINARY_DIR}/dat/${piece})
  set(made ${CMAKE_BINARY_DIR}/music/${piece})
  set(render ${SORA_FLUIDSYNTH} -n -i -q -o player.reset-synth=0 -r 44100 -T wav)
  add_custom_command(
    OUTPUT ${out}.ogg ${out}.json
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/dat ${CMAKE_BINARY_DIR}/music
    COMMAND ${render} -F ${made}.one.wav ${SORA_WIN_SOUNDFONT} ${score}
    COMMAND ${render} -F ${made}.two.wav ${SORA_WIN_SOUNDFONT} ${score} ${score}
    COMMAND ${Python3_EXECUTABLE} ${SORA_ROOT}/tools/webmusic/loop_music.py ${made}.one.wav ${made}.two.wav
            ${made}.wav ${out}.json
    COMMAND ${SORA_SOX} ${made}.wav -C 3 ${out}.ogg
    COMMAND ${CMAKE_COMMAND} -E rm -f ${made}.one.wav ${made}.two.wav ${made}.wav
    DEPENDS ${score} ${SORA_ROOT}/tools/webmusic/loop_music.py
    COMMENT "Rendering the piece ${piece} for Windows"
    VERBATIM)
  list(APPEND SORA_WIN_PIECES ${out}.ogg)
endforeach()
add_custom_target(win_music ALL DEPENDS ${SORA_WIN_PIECES})
