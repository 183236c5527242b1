# The game's faces: the installed IPA fonts cut down to the characters the game shows, made at
# build time by tools/mkfonts from the game's texts (its sources and tables), with the fonts'
# licence and a note on how they were made and how to go back to the originals.
#   res/fonts/soramina-{pgothic,gothic,mincho}.ttf, LICENSE, README.md

get_filename_component(SORA_FONTS_ROOT "${CMAKE_CURRENT_LIST_DIR}/.." ABSOLUTE)
if(NOT DEFINED SORA_GAME_DIR)
  set(SORA_GAME_DIR ${CMAKE_BINARY_DIR})
endif()

# Debian's Python, which has fontTools (python3-fonttools) where another Python on the PATH may not.
find_program(SORA_PYTHON python3 PATHS /usr/bin NO_DEFAULT_PATH)
find_program(SORA_PYTHON python3)
if(SORA_PYTHON)
  execute_process(COMMAND ${SORA_PYTHON} -c "import fontTools.subset" RESULT_VARIABLE sora_fonttools
                  OUTPUT_QUIET ERROR_QUIET)
endif()
if(NOT SORA_PYTHON OR NOT sora_fonttools EQUAL 0)
  message(FATAL_ERROR "Python 3 with fontTools was not found: install the Debian package 'python3-fonttools' "
                      "(scripts/setup installs it)")
endif()

set(SORA_FONT_PGOTHIC /usr/share/fonts/opentype/ipafont-gothic/ipagp.ttf CACHE FILEPATH "IPA P Gothic, cut down for the game")
set(SORA_FONT_GOTHIC /usr/share/fonts/opentype/ipafont-gothic/ipag.ttf CACHE FILEPATH "IPA Gothic, cut down for the game")
set(SORA_FONT_MINCHO /usr/share/fonts/opentype/ipafont-mincho/ipam.ttf CACHE FILEPATH "IPA Mincho, cut down for the game")
set(SORA_FONT_LICENCE /usr/share/doc/fonts-ipafont-gothic/copyright CACHE FILEPATH
    "The IPA fonts' copyright file, whose licence goes beside the faces")
foreach(f SORA_FONT_PGOTHIC SORA_FONT_GOTHIC SORA_FONT_MINCHO SORA_FONT_LICENCE)
  if(NOT EXISTS "${${f}}")
    message(FATAL_ERROR "${${f}} was not found: install fonts-ipafont-gothic and fonts-ipafont-mincho "
                        "(scripts/setup installs them) or set ${f}")
  endif()
endforeach()

file(GLOB_RECURSE SORA_TEXT_SOURCES CONFIGURE_DEPENDS
  ${SORA_FONTS_ROOT}/src/*.cpp ${SORA_FONTS_ROOT}/src/*.h ${SORA_FONTS_ROOT}/src/*.inl
  ${SORA_FONTS_ROOT}/data/tables/*.tsv)
set(SORA_FONT_DIR ${SORA_GAME_DIR}/res/fonts)
set(SORA_FONT_OUTPUTS ${SORA_FONT_DIR}/soramina-pgothic.ttf ${SORA_FONT_DIR}/soramina-gothic.ttf
  ${SORA_FONT_DIR}/soramina-mincho.ttf ${SORA_FONT_DIR}/LICENSE ${SORA_FONT_DIR}/README.md)
add_custom_command(
  OUTPUT ${SORA_FONT_OUTPUTS}
  COMMAND ${SORA_PYTHON} ${SORA_FONTS_ROOT}/tools/mkfonts/mkfonts.py ${SORA_FONT_DIR} ${SORA_FONT_LICENCE}
          ${SORA_FONT_PGOTHIC} ${SORA_FONT_GOTHIC} ${SORA_FONT_MINCHO} ${SORA_TEXT_SOURCES}
  COMMAND ${CMAKE_COMMAND} -E copy ${SORA_FONTS_ROOT}/data/fonts/README.md ${SORA_FONT_DIR}/README.md
  DEPENDS ${SORA_FONTS_ROOT}/tools/mkfonts/mkfonts.py ${SORA_FONTS_ROOT}/data/fonts/README.md ${SORA_TEXT_SOURCES}
          ${SORA_FONT_PGOTHIC} ${SORA_FONT_GOTHIC} ${SORA_FONT_MINCHO}
  COMMENT "Cutting the game's faces from the IPA fonts"
  VERBATIM)
add_custom_target(game_fonts ALL DEPENDS ${SORA_FONT_OUTPUTS})
if(TARGET soramina4)
  add_dependencies(soramina4 game_fonts)
endif()
