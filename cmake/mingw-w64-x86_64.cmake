# Cross build for 64-bit Windows with Debian's MinGW-w64 in its posix thread
# model (g++-mingw-w64-x86-64-posix), for the core, hexquill-tool and their
# tests: cmake -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake ...
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(HEXQUILL_MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${HEXQUILL_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${HEXQUILL_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${HEXQUILL_MINGW_TRIPLE}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${HEXQUILL_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Each program stands alone: the compiler's own libraries are linked in, so no
# DLL of MinGW's has to travel with hexquill-tool.exe.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
