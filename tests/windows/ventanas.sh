#!/usr/bin/env bash
# Runs a QtTest program of the Windows build on the windows platform, as the program runs, under
# Wine in Xvfb: Windows' own font engine then lays out and paints the text. With a PDF's name
# as second argument, the program writes a reading's PDF there, whose fonts are then checked:
# the regular and the bold face embedded apart.
# Usage: ventanas.sh TEST.exe [PDF]   (VIRONDA_PPP, when set, is the desktop's dots per inch:
# 120 for Windows' 125 %.)
PLAZO=${PLAZO:-240}
source "$(dirname "$0")/../e2e/sesion.sh"
PRUEBA=$(realpath "$1")
PDF=${2:+$TMP/$2}
source "$(dirname "$0")/sesion_wine.sh"

if [ -n "${VIRONDA_PPP:-}" ]; then
    wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$VIRONDA_PPP" /f >/dev/null 2>&1
    wineserver -w
fi
export QT_QPA_PLATFORM=windows VIRONDA_PDF=${PDF:+Z:${PDF//\//\\}}
# wine.sh hands the QT_* variables to the program and shows its report; the prefix is this
# session's, made above.
VIRONDA_WINEPREFIX=$WINEPREFIX bash "$(dirname "$0")/wine.sh" "$PRUEBA" ||
    falla "$(basename "$PRUEBA") falló"
[ -n "$PDF" ] || exit 0

[ -s "$PDF" ] || falla "no se escribió el PDF"
FUENTES=$(pdffonts "$PDF") || falla "pdffonts no lee el PDF"
echo "$FUENTES"
# Below the two header lines, one line per embedded font: its name, with the subset's prefix.
NOMBRES=$(tail -n +3 <<<"$FUENTES" | awk '{ sub(/^[A-Z]{6}\+/, "", $1); print $1 }' | sort -u)
[ "$(wc -l <<<"$NOMBRES")" -ge 2 ] || falla "el PDF lleva una sola fuente: $NOMBRES"
echo "ventanas: $(basename "$PRUEBA") passed, PDF with $(tr '\n' ' ' <<<"$NOMBRES")"
