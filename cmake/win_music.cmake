# The Windows program's music: every score of the game folder rendered at build time by
# FluidSynth with the SoundFont the Linux build plays them with, to Ogg Vorbis beside the
# program (dat/<piece>.ogg), which the program decodes as it plays (stb_vorbis) and loops. On
# Linux, FluidSynth plays the scores themselves; Windows has no FluidSynth, and its own MIDI synth
# sounds nothing like the SoundFont. About 8 MB for the eleven pieces, where WAV would be 100.
find_program(SORA_FLUIDSYNTH fluidsynth)
set(SORA_WIN_SOUNDFONT /usr/share/sounds/sf2/TimGM6mb.sf2 CACHE FILEPATH "The SoundFont the Windows music is rendered with")
file(GLOB SORA_WIN_SCORES ${SORA_WIN_GAME_DIR}/dat/*.mid)
if(NOT SORA_FLUIDSYNTH OR NOT EXISTS ${SORA_WIN_SOUNDFONT} OR NOT SORA_WIN_SCORES)
  message(WARNING "the Windows music is not rendered (fluidsynth, timgm6mb-soundfont and the scores of "
                  "${SORA_WIN_GAME_DIR}/dat are needed; scripts/setup --windows): the program plays without it")
  return()
endif()
set(SORA_WIN_PIECES)
foreach(score ${SORA_WIN_SCORES})
  get_filename_component(piece ${score} NAME_WE)
  set(out ${CMAKE_BINARY_DIR}/dat/${piece}.ogg)
  add_custom_command(
    OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/dat
    COMMAND ${SORA_FLUIDSYNTH} -n -i -q -T oga -r 44100 -F ${out} ${SORA_WIN_SOUNDFONT} ${score}
    DEPENDS ${score}
    COMMENT "Rendering the piece ${piece} for Windows"
    VERBATIM)
  list(APPEND SORA_WIN_PIECES ${out})
endforeach()
add_custom_target(win_music ALL DEPENDS ${SORA_WIN_PIECES})
