#!/usr/bin/env bash
# Screenshots of Vironda for Windows under Wine, for the docs: the main window with two cards
# picked, and the reading window.
# Usage: tools/capturas_windows.sh ZIP OUT_DIR   (ZIP: build-windows/Vironda-1.0-win64.zip)
source "$(dirname "$0")/../tests/e2e/sesion.sh"
ZIP=$(realpath "$1")
SALIDA=$2
mkdir -p "$SALIDA"
export WINEPREFIX=$TMP/wine WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" HOME=$TMP/casa
mkdir -p "$HOME"
trap 'wineserver -k 2>/dev/null || true; terminar' EXIT
wineboot -i >/dev/null 2>&1 || falla "Wine no preparó su prefijo"
unzip -q "$ZIP" -d "$TMP"
iniciar_x
(cd "$TMP/$(basename "$ZIP" .zip)" && wine vironda.exe) >/dev/null 2>&1 &
ventana_wine() {
    local ids
    ids=$(timeout 60 xdotool search --sync --onlyvisible --name "^$1\$") && echo "${ids%%$'\n'*}"
}
PRINCIPAL=$(ventana_wine "Vironda V 1.0") || falla "la ventana principal no apareció"
read -r X Y _ _ < <(cliente "$PRINCIPAL")
elegir() { clic $((X + 56 + 20 + $1)) $((Y + 91 + 16 + $2 + 40)); }
elegir 96 56
elegir 288 144
sleep 1 # Wine repaints after the pointer has left
import -window "$PRINCIPAL" "$SALIDA/windows-principal.png"
elegir 432 56
elegir 0 144
elegir 481 56
LECTURA=$(ventana_wine "Interpretación de las cartas") || falla "la lectura no se abrió"
sleep 1
import -window "$LECTURA" "$SALIDA/windows-lectura.png"
