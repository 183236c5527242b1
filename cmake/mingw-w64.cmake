# Cross-building the Windows program on Linux with Debian's mingw-w64 (the posix thread model,
# which std::thread and std::mutex need):
#   cmake -S . -B build-win/cross -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake ...
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(sora_mingw x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${sora_mingw}-gcc-posix)
set(CMAKE_CXX_COMPILER ${sora_mingw}-g++-posix)
set(CMAKE_RC_COMPILER ${sora_mingw}-windres)
set(CMAKE_FIND_ROOT_PATH /usr/${sora_mingw})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
