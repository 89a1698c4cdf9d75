# Cross-build for 64-bit Windows with Debian's MinGW-w64. The -posix compilers are taken because
# only they carry std::thread and std::mutex; everything is linked statically, so the programs
# need no DLL beside them.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(SORREL_MINGW_TRIPLET x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${SORREL_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${SORREL_MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${SORREL_MINGW_TRIPLET}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${SORREL_MINGW_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
# zlib's static archive, not its import library.
set(ZLIB_USE_STATIC_LIBS ON)

