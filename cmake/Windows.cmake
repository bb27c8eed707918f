# The Windows build, cross-compiled with MinGW-w64 (scripts/windows).

# Programs and tests land in one folder with the DLLs, plugins and translation they load, so
# each of them runs from the build tree as it will once installed.
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)

# ASLR with 64-bit addresses and no executable data, as Windows expects of a program today.
# The stack protector's runtime (libssp) comes with the link, not the compiler flag alone.
add_link_options(-Wl,--dynamicbase -Wl,--nxcompat -Wl,--high-entropy-va -fstack-protector-strong)

# Built on Linux, the tests run under Wine, in a Wine prefix of the build's own.
if(CMAKE_HOST_UNIX AND NOT CMAKE_CROSSCOMPILING_EMULATOR)
    set(CMAKE_CROSSCOMPILING_EMULATOR ${PROJECT_SOURCE_DIR}/tests/windows/wine.sh)
endif()

find_program(VIRONDA_STRIP NAMES x86_64-w64-mingw32-strip REQUIRED)
set(CMAKE_STRIP ${VIRONDA_STRIP} CACHE FILEPATH "Strip for Windows programs" FORCE)
