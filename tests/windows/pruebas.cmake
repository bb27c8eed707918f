# Included by tests/CMakeLists.txt in the Windows build: every test runs under Wine.

# The unit and widget tests: on the offscreen platform, whose Windows build finds its fonts in
# one folder only; Liberation Sans's, the family the windows are laid out in.
find_path(VIRONDA_LIBERATION LiberationSans-Regular.ttf
    PATHS /usr/share/fonts/truetype/liberation2 /usr/share/fonts/truetype/liberation
    NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH REQUIRED)
get_property(unitarias DIRECTORY PROPERTY TESTS)
foreach(prueba ${unitarias})
    set_property(TEST ${prueba} APPEND PROPERTY ENVIRONMENT "QT_QPA_FONTDIR=${VIRONDA_LIBERATION}")
    set_property(TEST ${prueba} APPEND PROPERTY LABELS windows)
endforeach()

# What ships: the installer and the zip (cpack), the zip holding exactly the program's folder,
# its programs stripped and hardened; then the installer end to end under Wine, over an
# earlier version it packs itself.
add_test(NAME windows_paquetes
    COMMAND ${CMAKE_CPACK_COMMAND} --config ${PROJECT_BINARY_DIR}/CPackConfig.cmake
    WORKING_DIRECTORY ${PROJECT_BINARY_DIR})
set_tests_properties(windows_paquetes PROPERTIES FIXTURES_SETUP paquetes_windows TIMEOUT 600)
add_test(NAME windows_zip
    COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/windows/zip.sh
            ${PROJECT_BINARY_DIR}/Vironda-${PROJECT_VERSION}-win64.zip
            ${PROJECT_BINARY_DIR}/packaging/windows/vironda.manifest)
add_test(NAME windows_instalador
    COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/windows/instalador.sh
            ${PROJECT_BINARY_DIR}/Vironda-${PROJECT_VERSION}-win64.exe
            ${PROJECT_SOURCE_DIR}/assets/img ${PROJECT_SOURCE_DIR}/src/baraja/Catalogo.cpp
            ${CMAKE_CPACK_COMMAND} ${PROJECT_BINARY_DIR}/CPackConfig.cmake)
set_tests_properties(windows_zip windows_instalador PROPERTIES FIXTURES_REQUIRED paquetes_windows)
set_tests_properties(windows_instalador PROPERTIES TIMEOUT 900 RUN_SERIAL TRUE)
set_tests_properties(windows_paquetes windows_zip PROPERTIES LABELS "windows;paquete")
set_tests_properties(windows_instalador PROPERTIES LABELS "windows;e2e")
