#!/usr/bin/env bash
# Screenshots of Vironda's Windows installer under Wine, to look at: its first page, the folder,
# its last page, then, with the installed program open, the installer stopping to say so; and
# the uninstaller's first page.
# Usage: tools/capturas_instalador.sh INSTALLER OUT_DIR   (build-windows/Vironda-1.0-win64.exe)
source "$(dirname "$0")/../tests/e2e/sesion.sh"
INSTALADOR=$(realpath "$1")
SALIDA=$(mkdir -p "$2" && realpath "$2")
source "$(dirname "$0")/../tests/windows/sesion_wine.sh"

# pagina NAME: a still picture of the screen once the installer has drawn its page.
pagina() {
    sleep 2 # the page is drawn after its window is shown; a still picture, not a test
    captura "$TMP/pantalla.png"
    convert "$TMP/pantalla.png" -trim +repage "$SALIDA/$1.png"
}
# pulsar WINDOW KEY: the key, in that window.
pulsar() { timeout 10 xdotool windowactivate --sync "$1" key "$2" || true; }

wine "$INSTALADOR" >/dev/null 2>&1 &
ASISTENTE=$(ventana_wine "Instalación de Vironda") || falla "el instalador no se abrió"
pagina instalador-bienvenida
pulsar "$ASISTENTE" Return
pagina instalador-carpeta
pulsar "$ASISTENTE" Return
hasta 120 compgen -G "$WINEPREFIX/drive_c/users/*/AppData/Local/Programs/Vironda/Desinstalar Vironda.exe" >/dev/null ||
    falla "el instalador no instaló"
pagina instalador-final
# "Terminar", with "Abrir Vironda" ticked: the program opens from its folder.
pulsar "$ASISTENTE" Return
PRINCIPAL=$(ventana_wine "Vironda V 1.0") || falla "Vironda no se abrió al terminar"

wine "$INSTALADOR" >/dev/null 2>&1 &
ASISTENTE=$(ventana_wine "Instalación de Vironda") || falla "el instalador no se abrió otra vez"
pulsar "$ASISTENTE" Return
sleep 2
pulsar "$ASISTENTE" Return
pagina instalador-abierto
pulsar "$ASISTENTE" Escape
timeout 10 xdotool windowactivate --sync "$PRINCIPAL" key alt+F4 || true
hasta 20 cerrada "$PRINCIPAL" || falla "Vironda no se cerró"

CARPETA=$(compgen -G "$WINEPREFIX/drive_c/users/*/AppData/Local/Programs/Vironda")
wine "$CARPETA/Desinstalar Vironda.exe" >/dev/null 2>&1 &
# Its caption ends in a space, as the Modern UI sets it on this page.
ASISTENTE=$(ventana_wine "Desinstalación de Vironda ?") || falla "el desinstalador no se abrió"
pagina desinstalador
