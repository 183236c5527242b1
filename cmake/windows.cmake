# The Windows build (scripts/windows, with cmake/mingw-w64.cmake): the same core and rules, the
# Win32 platform of src/platform/win32, the headless runner, the game's logic tests and the
# program. The game folder (dat/, cg/, res/) and the CP932 table come from a build for the build
# machine, whose tools make them: -DSORA_WIN_GAME_DIR and -DSORA_CP932_TOOL.
get_filename_component(SORA_ROOT ${CMAKE_CURRENT_LIST_DIR}/.. ABSOLUTE)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})

# Static: nothing to ship beside the program but the system's own DLLs. The programs have Unicode
# entry points (wmain, wWinMain, linked with -municode): the command line in UTF-16, whatever the
# system's code page.
add_compile_definitions(UNICODE _UNICODE WIN32_LEAN_AND_MEAN NOMINMAX _WIN32_WINNT=0x0A00)
add_link_options(-static -static-libgcc -static-libstdc++)
set(SORA_WIN32_SYSTEM_LIBRARIES user32 gdi32 comctl32 comdlg32 shell32 ole32 uuid winmm msimg32 shcore)

file(GLOB SORA_CORE_SOURCES CONFIGURE_DEPENDS ${SORA_ROOT}/src/core/*.cpp)
# The platform's answers to the core (files, folders, the log); the view, its controls, dialogs
# and sound live beside them, and every file there is the platform's but the runner's main.
file(GLOB SORA_WIN32_SOURCES CONFIGURE_DEPENDS ${SORA_ROOT}/src/platform/win32/*.cpp)
list(FILTER SORA_WIN32_SOURCES EXCLUDE REGEX "/runner_main\\.cpp$")
set(SORA_WIN32_CORE_SOURCES)
foreach(source ${SORA_WIN32_SOURCES})
  get_filename_component(name ${source} NAME)
  if(NOT name MATCHES "^(view|controls|dialog|audio)")
    list(APPEND SORA_WIN32_CORE_SOURCES ${source})
  endif()
endforeach()
find_package(Threads REQUIRED)
add_library(soramina_core STATIC ${SORA_CORE_SOURCES} ${SORA_WIN32_CORE_SOURCES})
target_include_directories(soramina_core PUBLIC ${SORA_ROOT}/src)
target_link_libraries(soramina_core PUBLIC Threads::Threads ${SORA_WIN32_SYSTEM_LIBRARIES})
include(${CMAKE_CURRENT_LIST_DIR}/cp932.cmake)
sora_use_cp932_table(soramina_core)

file(GLOB_RECURSE SORA_RULES_SOURCES CONFIGURE_DEPENDS ${SORA_ROOT}/src/ui/*.cpp ${SORA_ROOT}/src/battle/*.cpp
  ${SORA_ROOT}/src/world/*.cpp ${SORA_ROOT}/src/story/*.cpp)
add_library(soramina STATIC ${SORA_RULES_SOURCES})
target_link_libraries(soramina PUBLIC "$<LINK_LIBRARY:WHOLE_ARCHIVE,soramina_core>")

file(GLOB SORA_HEADLESS_SOURCES CONFIGURE_DEPENDS ${SORA_ROOT}/src/platform/headless/*.cpp)
add_library(soramina_headless STATIC ${SORA_HEADLESS_SOURCES})
target_link_libraries(soramina_headless PUBLIC "$<LINK_LIBRARY:WHOLE_ARCHIVE,soramina>")

# The view, its controls, dialogs and sound, and the program, once they are there.
list(REMOVE_ITEM SORA_WIN32_SOURCES ${SORA_WIN32_CORE_SOURCES})
if(SORA_WIN32_SOURCES AND EXISTS ${SORA_ROOT}/src/app/win_main.cpp)
  add_library(soramina_win32_view STATIC ${SORA_WIN32_SOURCES})
  target_link_libraries(soramina_win32_view PUBLIC "$<LINK_LIBRARY:WHOLE_ARCHIVE,soramina>" soramina_headless)
  # PNG glyphs and the rendered music are decoded by Debian's stb (libstb-dev).
  target_include_directories(soramina_win32_view SYSTEM PRIVATE /usr/include/stb)
  add_executable(soramina4 WIN32 ${SORA_ROOT}/src/app/win_main.cpp)
  target_link_libraries(soramina4 PRIVATE soramina_win32_view)
  target_link_options(soramina4 PRIVATE -municode)
  target_compile_definitions(soramina4 PRIVATE SORA_VERSION="${PROJECT_VERSION}")
  include(${CMAKE_CURRENT_LIST_DIR}/win_music.cmake)
endif()

# The headless runner: the scenario scripts played with the transcript on stdout.
add_executable(soramina4-run ${SORA_ROOT}/src/platform/win32/runner_main.cpp ${SORA_ROOT}/src/app/runner/script_runner.cpp)
target_link_libraries(soramina4-run PRIVATE soramina_headless)
target_link_options(soramina4-run PRIVATE -municode)

# The game's logic tests, with Debian's GoogleTest sources built for Windows: every test of tests/
# that needs neither Qt, X, SDL nor a POSIX call of its own (those test the Linux platform, or
# drive the Linux program) nor the window's library, with the fixture, and the Windows platform's
# own tests of tests/win32.
option(SORA_WIN_TESTS "Build the logic tests for Windows (GoogleTest from /usr/src/googletest)" ON)
set(SORA_GTEST_SOURCE_DIR /usr/src/googletest CACHE PATH "GoogleTest's sources (Debian's libgtest-dev)")
if(SORA_WIN_TESTS AND EXISTS ${SORA_GTEST_SOURCE_DIR}/CMakeLists.txt)
  set(gtest_disable_pthreads ON CACHE BOOL "" FORCE)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
  add_subdirectory(${SORA_GTEST_SOURCE_DIR} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)
  file(GLOB_RECURSE sora_all_tests CONFIGURE_DEPENDS ${SORA_ROOT}/tests/*.cpp)
  set(sora_platform_bound "#include <(Q[A-Za-z]*|sys/[a-z]+\\.h|unistd\\.h|fcntl\\.h|dirent\\.h|poll\\.h|signal\\.h|spawn\\.h|iconv\\.h|pwd\\.h)>|platform/(qt|sdl)/|platform/win32/(view|controls|dialog|audio)|view/|x_server|real_input|SORA_TEST_(PROGRAM|MKTABLES|MIDILOOP|DISPLAY|SOURCE_DIR)|mkfifo|symlink|popen|fork\\(")
  set(SORA_WIN_TEST_SOURCES)
  foreach(source ${sora_all_tests})
    if(source MATCHES "/tests/(window|view|web|package|soak)/" OR source MATCHES "/tests/(main|environment_posix)\\.cpp$")
      continue()
    endif()
    # The test and the tests' own headers it includes.
    file(READ ${source} text)
    get_filename_component(folder ${source} DIRECTORY)
    string(REGEX MATCHALL "#include \"[a-z_/]+\\.h\"" local_headers "${text}")
    foreach(line ${local_headers})
      string(REGEX REPLACE "#include \"(.*)\"" "\\1" header "${line}")
      foreach(candidate ${folder}/${header} ${SORA_ROOT}/tests/${header})
        if(EXISTS ${candidate})
          file(READ ${candidate} header_text)
          string(APPEND text "${header_text}")
        endif()
      endforeach()
    endforeach()
    if(NOT source MATCHES "/tests/win32/" AND text MATCHES "${sora_platform_bound}")
      continue()
    endif()
    list(APPEND SORA_WIN_TEST_SOURCES ${source})
  endforeach()
  add_executable(soramina_tests ${SORA_WIN_TEST_SOURCES})
  target_include_directories(soramina_tests PRIVATE ${SORA_ROOT}/tests)
  target_link_libraries(soramina_tests PRIVATE soramina_headless GTest::gtest)
  # The game folder of the build machine's build, as Wine names it (its drive Z: is /).
  target_compile_definitions(soramina_tests PRIVATE SORA_TEST_GAME_DIR="Z:${SORA_WIN_GAME_DIR}"
    SORA_TEST_DATA_DIR="Z:${SORA_ROOT}/tests/data" SORA_TEST_WIN_RUNNER="soramina4-run.exe")
endif()

# The program's icon, from the game's own PNG icons, and its version, as resources.
if(TARGET soramina4)
  enable_language(RC)
  find_package(Python3 REQUIRED COMPONENTS Interpreter)
  set(SORA_ICO ${CMAKE_BINARY_DIR}/soramina4.ico)
  set(sora_icon_pngs)
  foreach(size 16 32 48 256)
    list(APPEND sora_icon_pngs ${SORA_WIN_GAME_DIR}/res/icon-${size}.png)
  endforeach()
  add_custom_command(OUTPUT ${SORA_ICO}
    COMMAND ${Python3_EXECUTABLE} ${SORA_ROOT}/tools/mkico/mkico.py ${SORA_ICO} ${sora_icon_pngs}
    DEPENDS ${SORA_ROOT}/tools/mkico/mkico.py ${sora_icon_pngs}
    COMMENT "Writing the program's icon" VERBATIM)
  configure_file(${SORA_ROOT}/packaging/windows/soramina4.rc.in ${CMAKE_BINARY_DIR}/soramina4.rc @ONLY)
  set_source_files_properties(${CMAKE_BINARY_DIR}/soramina4.rc PROPERTIES OBJECT_DEPENDS ${SORA_ICO})
  target_sources(soramina4 PRIVATE ${CMAKE_BINARY_DIR}/soramina4.rc)
endif()
