# Read by cpack before it builds a package. Without dpkg-shlibdeps CPack quietly builds a
# package that depends on nothing but the font, and without `file` it can't find the binary.
if(CPACK_GENERATOR STREQUAL "DEB")
    foreach(herramienta dpkg-shlibdeps file)
        find_program(VIRONDA_${herramienta} ${herramienta})
        if(NOT VIRONDA_${herramienta})
            message(FATAL_ERROR "The Debian package needs ${herramienta}: "
                                "apt install dpkg-dev file (./scripts/run installs both).")
        endif()
    endforeach()
endif()
