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
    set_property(TEST ${prueba} APPEND PROPERTY FIXTURES_REQUIRED wine)
endforeach()
# They share the Wine prefix beside bin/ (windows/wine.sh), whose wineserver and services are
# started before the first of them and stopped after the last, holding no test's output.
add_test(NAME wine_inicio
    COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/windows/servidor_wine.sh iniciar ${PROJECT_BINARY_DIR}/wine)
add_test(NAME wine_fin
    COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/windows/servidor_wine.sh parar ${PROJECT_BINARY_DIR}/wine)
set_tests_properties(wine_inicio PROPERTIES FIXTURES_SETUP wine TIMEOUT 300 LABELS "windows;unit")
set_tests_properties(wine_fin PROPERTIES FIXTURES_CLEANUP wine LABELS "windows;unit")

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

# Text as Windows' own font engine lays it out and paints it, on the windows platform under
# Wine in Xvfb: every text inside its box at 100, 125 and 150 %, and a PDF with its regular and
# bold faces apart.
qt_add_executable(tst_tinta ${CMAKE_CURRENT_SOURCE_DIR}/tst_tinta.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/Ayudas.h ${CMAKE_CURRENT_SOURCE_DIR}/AlAcabar.cpp)
target_link_libraries(tst_tinta PRIVATE Qt6::Test salida ventanas lectura)
foreach(puntos 96 120 144)
    add_test(NAME windows_tinta_${puntos}
        COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/windows/ventanas.sh $<TARGET_FILE:tst_tinta>
                lectura.pdf)
    set_tests_properties(windows_tinta_${puntos} PROPERTIES
        ENVIRONMENT "VIRONDA_PPP=${puntos};QTEST_FUNCTION_TIMEOUT=120000"
        TIMEOUT 300 RUN_SERIAL TRUE LABELS "windows;e2e")
endforeach()

# Typing on a Spanish keyboard, accents with their key, on the windows platform under Wine.
qt_add_executable(tst_teclado ${CMAKE_CURRENT_SOURCE_DIR}/tst_teclado.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/Ayudas.h ${CMAKE_CURRENT_SOURCE_DIR}/AlAcabar.cpp)
target_link_libraries(tst_teclado PRIVATE Qt6::Test salida ventanas)
add_test(NAME windows_teclado
    COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/windows/teclado.sh $<TARGET_FILE:tst_teclado>)
set_tests_properties(windows_teclado PROPERTIES TIMEOUT 200 RUN_SERIAL TRUE LABELS "windows;e2e")
