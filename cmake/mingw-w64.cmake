# Cross-compiling zelmo.exe for 64-bit Windows on Debian, with MinGW-w64's
# POSIX thread model (g++-mingw-w64-x86-64-posix), so that std::thread works:
#
#   cmake -S . -B build-windows -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake
#   cmake --build build-windows -j
#
# The project links the program statically (no DLL beside zelmo.exe). Where
# Wine is installed, the tests run under it (ctest --test-dir build-windows).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(ZELMO_MINGW_PREFIX x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${ZELMO_MINGW_PREFIX}-gcc-posix)
set(CMAKE_CXX_COMPILER ${ZELMO_MINGW_PREFIX}-g++-posix)
set(CMAKE_RC_COMPILER ${ZELMO_MINGW_PREFIX}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${ZELMO_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Windows programs run here under Wine, with a prefix of their own in the
# build folder (the first run makes it, which takes a while).
find_program(ZELMO_WINE NAMES wine wine64)
set(ZELMO_WINE_PREFIX ${CMAKE_BINARY_DIR}/wine-prefix)
if(ZELMO_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR
      ${CMAKE_COMMAND} -E env WINEDEBUG=-all WINEPREFIX=${ZELMO_WINE_PREFIX} ${ZELMO_WINE})
endif()
