#!/usr/bin/env bash
# When the program cannot open its window it says why and exits with an error: one line when
# there is no display to connect to, Qt's own words for anything else.
set -u
export LC_ALL=C.UTF-8
PROGRAMA=$1
fallos=0
pasados=0

# caso NAME LINES PATTERN ABSENT [VAR=VALUE...]: run without any display, plus the given
# variables; expect an exit with an error (not a signal), LINES lines of output (0: any
# number), PATTERN in them and not ABSENT (unless empty).
caso() {
    local nombre=$1 lineas=$2 patron=$3 ausente=$4
    shift 4
    local salida estado
    salida=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$@" "$PROGRAMA" 2>&1)
    estado=$?
    local error=""
    if [ "$estado" -eq 0 ]; then
        error="salió con 0"
    elif [ "$estado" -ge 128 ]; then
        error="terminó por una señal ($estado)"
    elif [ "$lineas" -ne 0 ] && [ "$(printf '%s\n' "$salida" | wc -l)" -ne "$lineas" ]; then
        error="no son $lineas líneas"
    elif ! grep -qE -- "$patron" <<<"$salida"; then
        error="falta «$patron»"
    elif [ -n "$ausente" ] && grep -qE -- "$ausente" <<<"$salida"; then
        error="sobra «$ausente»"
    fi
    if [ -n "$error" ]; then
        echo "FALLO ($nombre): $error:"
        printf '%s\n' "$salida"
        fallos=$((fallos + 1))
    else
        pasados=$((pasados + 1))
    fi
}

aviso='no hay ninguna pantalla'
caso "sin pantalla" 1 "^vironda: $aviso" ""
caso "servidor X inalcanzable" 1 "^vironda: $aviso" "" DISPLAY=:99999
# Qt's words, and not the missing display: that would be false here.
caso "plataforma inexistente" 0 'platform plugin "nonexistent"' "$aviso" QT_QPA_PLATFORM=nonexistent

echo "sin_pantalla: $pasados passed, $fallos failed"
[ "$fallos" -eq 0 ]
