# The Debian package, made by CPack from the install rules: `cpack -G DEB` in a build folder
# (scripts/package makes one from a Release build and checks it). Installed under /usr.

find_program(SORA_GZIP gzip REQUIRED)
# The manual page and the changelog are installed compressed, without a time stamp, as Debian
# keeps them.
set(SORA_DOC_OUT ${CMAKE_BINARY_DIR}/packaging)
set(SORA_PACKAGING_SRC ${CMAKE_CURRENT_LIST_DIR}/../packaging)
configure_file(${SORA_PACKAGING_SRC}/soramina4.6.in ${SORA_DOC_OUT}/soramina4.6 @ONLY)
configure_file(${SORA_PACKAGING_SRC}/changelog ${SORA_DOC_OUT}/changelog COPYONLY)
add_custom_command(
  OUTPUT ${SORA_DOC_OUT}/soramina4.6.gz ${SORA_DOC_OUT}/changelog.gz
  COMMAND sh -c "${SORA_GZIP} -9nc soramina4.6 >soramina4.6.gz && ${SORA_GZIP} -9nc changelog >changelog.gz"
  DEPENDS ${SORA_DOC_OUT}/soramina4.6 ${SORA_DOC_OUT}/changelog
  WORKING_DIRECTORY ${SORA_DOC_OUT}
  VERBATIM)
add_custom_target(package_docs ALL DEPENDS ${SORA_DOC_OUT}/soramina4.6.gz ${SORA_DOC_OUT}/changelog.gz)

install(FILES ${SORA_DOC_OUT}/soramina4.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
# The copyright file ends with the licence of the game's faces, as the fonts' own package words it.
file(READ ${SORA_PACKAGING_SRC}/copyright sora_copyright)
file(READ ${SORA_FONT_LICENCE} sora_font_copyright)
string(REGEX MATCH "\nLicense: IPA-1\n( [^\n]*\n)+" sora_font_licence "${sora_font_copyright}")
if(NOT sora_font_licence)
  message(FATAL_ERROR "no IPA-1 licence paragraph in ${SORA_FONT_LICENCE}")
endif()
file(WRITE ${SORA_DOC_OUT}/copyright "${sora_copyright}${sora_font_licence}")
install(FILES ${SORA_DOC_OUT}/copyright ${SORA_DOC_OUT}/changelog.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME soramina4)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)  # soramina4_VERSION_ARCH.deb
set(SORA_PACKAGE_MAINTAINER "Seed 957a9908 maintainers <maintainers@users.noreply.c-seed-957a9908.example>"
    CACHE STRING "The Maintainer of the Debian package")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${SORA_PACKAGE_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Japanese role-playing game played in one window")
# Lines of at most 79 characters, as Debian's tools show them.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
  "Soramina Star 4 is a single-player role-playing game played with the mouse in"
  "one fixed window. From the world map the hero enters places, walks their"
  "dungeons step by step to the boss, and fights turn-based battles against up to"
  "four enemies with twenty-four techniques that grow with use."
  ""
  "Between dungeons there are the inn, the tool shop and the star shop, a card"
  "and a sword exchange, figures to collect for the hero's home, a plant that"
  "grows with every boss beaten, and a pet. The game's texts are Japanese.")

# The libraries the program links come from dpkg-shlibdeps; the rest is what it opens at run time:
# SDL2_mixer (loaded when the audio opens; it brings FluidSynth), the SoundFont at its default
# path, the IPA fonts the design names, Qt's X11 platform plugin, and Qt's SVG plugins for the
# icons Qt's message boxes take from the desktop's icon theme.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "libsdl2-mixer-2.0-0, timgm6mb-soundfont, fonts-ipafont-gothic, fonts-ipafont-mincho, qt6-qpa-plugins, libqt6svg6")
set(CPACK_STRIP_FILES ON)
# A stripped install also drops the compilers' notes, as Debian's own packages do.
install(CODE "
  if(CMAKE_INSTALL_DO_STRIP)
    execute_process(COMMAND \"${CMAKE_OBJCOPY}\" --remove-section=.comment
      \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/soramina4\" COMMAND_ERROR_IS_FATAL ANY)
  endif()")
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
include(CPack)
