#!/usr/bin/env bash
# A whole reading as a screen reader meets it: the program runs under X with
# Qt's accessibility bridge on, and lector_pantalla.py drives and reads it
# through AT-SPI only.
# Usage: lector_pantalla.sh PROGRAM CATALOGUE_SOURCE
set -euo pipefail

source "$(dirname "$0")/bus.sh"

source "$(dirname "$0")/sesion.sh"
PROGRAMA=$1
CATALOGO=$2

iniciar_x
QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$PROGRAMA" &
PROGRAMA_PID=$!
PIDS+=("$PROGRAMA_PID")
# The system's Python: it is the one that sees Debian's pyatspi.
estado=0
timeout 90 /usr/bin/python3 "$(dirname "$0")/lector_pantalla.py" "$CATALOGO" || estado=$?
kill -0 "$PROGRAMA_PID" 2>/dev/null || falla "el programa terminó durante la prueba"
# The program goes before its X server, so it has no broken display to report.
kill "$PROGRAMA_PID"
wait "$PROGRAMA_PID" 2>/dev/null || true
[ "$estado" -eq 0 ] || falla "la lectura con el lector de pantalla no pasó (código $estado)"
