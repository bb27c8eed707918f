#!/usr/bin/env bash
# Without any display the program says so in one line and exits with an error.
set -u
salida=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$1" 2>&1)
estado=$?
[ "$estado" -ne 0 ] || { echo "FALLO: salió con 0"; exit 1; }
[ "$estado" -lt 128 ] || { echo "FALLO: terminó por una señal ($estado)"; exit 1; }
[ "$(printf '%s\n' "$salida" | wc -l)" -eq 1 ] || { echo "FALLO: más de una línea:"; echo "$salida"; exit 1; }
grep -q "pantalla" <<<"$salida" || { echo "FALLO: $salida"; exit 1; }
echo "sin_pantalla: 1 passed, 0 failed"
