#!/usr/bin/env bash
# A whole reading as a screen reader meets it: the program runs under X with
# Qt's accessibility bridge on, and lector_pantalla.py drives and reads it
# through AT-SPI only.
# Usage: lector_pantalla.sh PROGRAM CATALOGUE_SOURCE
set -euo pipefail

if [ -z "${LECTOR_EN_BUS:-}" ]; then
    # A session bus and a runtime folder of our own: the accessibility bus the
    # bus launcher starts then belongs to this test alone, and goes with it.
    RUNTIME=$(mktemp -d) # mktemp makes it 0700, as the launcher expects
    trap 'rm -rf "$RUNTIME"' EXIT
    unset AT_SPI_BUS_ADDRESS NO_AT_BRIDGE
    # The bus daemons chatter: their output goes to a log, shown on failure,
    # and the test itself gets the real stdout and stderr back as fds 5 and 6.
    XDG_RUNTIME_DIR=$RUNTIME LECTOR_EN_BUS=1 dbus-run-session -- bash "$0" "$@" \
        5>&1 6>&2 >"$RUNTIME/buses.log" 2>&1 || {
        echo "--- lo que dijeron los buses:" >&2
        cat "$RUNTIME/buses.log" >&2
        exit 1
    }
    exit 0
fi
exec 1>&5 2>&6 5>&- 6>&-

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
