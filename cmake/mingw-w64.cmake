# Cross-compiles for 64-bit Windows with Debian's mingw-w64 (the POSIX thread model, which
# std::thread and GoogleTest need). Programs are linked statically, so that an .exe runs alone,
# on Windows as under wine, with no DLLs of the compiler beside it.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(mingw_prefix x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${mingw_prefix}-gcc-posix)
set(CMAKE_CXX_COMPILER ${mingw_prefix}-g++-posix)
set(CMAKE_RC_COMPILER ${mingw_prefix}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${mingw_prefix})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")

# ctest runs the .exe files, and GoogleTest's discovery of their cases, through wine, with the
# address space laid out the same at every start (setarch -R): with it randomised, about one
# start of a wine process in a thousand failed here, at once and without a word.
find_program(QUENVALE_WINE NAMES wine wine64 PATHS /usr/lib/wine REQUIRED)
find_program(QUENVALE_SETARCH setarch REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR ${QUENVALE_SETARCH} -R ${QUENVALE_WINE})
