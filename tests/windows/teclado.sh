#!/usr/bin/env bash
# Types on a Spanish keyboard, as our users do, into tst_teclado's window on the windows
# platform under Wine: accented vowels with the accent key (a dead key), one after another and
# among plain letters, a capital one with Shift, and the keys of their own, ñ, ¿ and ¡. The
# program checks what it got.
# Usage: teclado.sh tst_teclado.exe
PLAZO=${PLAZO:-150}
source "$(dirname "$0")/../e2e/sesion.sh"
PRUEBA=$(realpath "$1")
source "$(dirname "$0")/sesion_wine.sh"

export QT_QPA_PLATFORM=windows QTEST_FUNCTION_TIMEOUT=120000
VIRONDA_WINEPREFIX=$WINEPREFIX bash "$(dirname "$0")/wine.sh" "$PRUEBA" >"$TMP/informe.txt" 2>&1 &
PRUEBA_PID=$!
VENTANA_TECLADO=$(ventana_wine "Teclado") || { cat "$TMP/informe.txt"; falla "la ventana no apareció"; }
timeout 10 xdotool windowactivate --sync "$VENTANA_TECLADO" || true
hasta 20 activa "$VENTANA_TECLADO" || falla "la ventana no tiene el teclado"
# "ó á é í ú Salió ánimo ñ ¿¡ Ú": xdotool's dead_acute is the accent key of the Spanish layout.
xdotool key --delay 60 dead_acute o space dead_acute a space dead_acute e space dead_acute i \
    space dead_acute u space shift+s a l i dead_acute o space dead_acute a n i m o space \
    ntilde space questiondown exclamdown space dead_acute shift+u Return
estado=0
wait "$PRUEBA_PID" || estado=$?
cat "$TMP/informe.txt"
[ "$estado" -eq 0 ] || falla "lo tecleado no llegó como se tecleó"
echo "teclado: passed"
