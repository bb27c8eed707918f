#!/usr/bin/env bash
# Screenshots of Vironda for Windows under Wine, for the docs: the main window with two cards
# picked, and the reading window.
# Usage: tools/capturas_windows.sh ZIP OUT_DIR   (ZIP: build-windows/Vironda-1.0-win64.zip)
source "$(dirname "$0")/../tests/e2e/sesion.sh"
ZIP=$(realpath "$1")
SALIDA=$2
IMG=$(cd "$(dirname "$0")/../assets/img" && pwd)
mkdir -p "$SALIDA"
source "$(dirname "$0")/../tests/windows/sesion_wine.sh"
unzip -q "$ZIP" -d "$TMP"
(cd "$TMP/$(basename "$ZIP" .zip)" && wine vironda.exe) >/dev/null 2>&1 &
PRINCIPAL=$(ventana_wine "Vironda V 1.0") || falla "la ventana principal no apareció"
read -r X Y _ _ < <(cliente "$PRINCIPAL")
source "$(dirname "$0")/../tests/e2e/mesa.sh"
elegir 2
elegir 17
comprobar dorso-sel 2 17
import -window "$PRINCIPAL" "$SALIDA/windows-principal.png"
for s in 9 11 21; do elegir "$s"; done
LECTURA=$(ventana_wine "Interpretación de las cartas") || falla "la lectura no se abrió"
hasta 10 activa "$LECTURA" || falla "la lectura no tiene el foco"
sleep 1 # the faces are drawn after the window is shown; a still picture, not a test
import -window "$LECTURA" "$SALIDA/windows-lectura.png"
