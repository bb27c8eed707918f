#!/usr/bin/env bash
# Brings up the Wine prefix the build's tests share before any of them starts, and stops it once
# they have all ended (ctest's setup and cleanup for them).
# Usage: servidor_wine.sh iniciar|parar PREFIX
# Whatever Wine process finds no wineserver starts one, and with it Wine's own services and
# desktop (services.exe, explorer.exe, rpcss.exe...), which all keep that process's standard
# error open for as long as they run: until the last test of the run has ended. ctest waits for
# a test's output to close, so the test that happened to come first seemed to hang after its
# last function, up to its timeout. Started here, they hold nothing of any test.
set -euo pipefail
export WINEPREFIX=$2 WINEDEBUG=-all
# No Mono nor Gecko: Wine would offer to download them.
export WINEDLLOVERRIDES="mscoree,mshtml="
case $1 in
iniciar)
    mkdir -p "$(dirname "$WINEPREFIX")"
    # Made once, as wine.sh makes it when a test runs on its own.
    flock "$WINEPREFIX.lock" bash -c '[ -f "$WINEPREFIX/system.reg" ] || { wineboot -i && wineserver -w; }' \
        </dev/null >/dev/null 2>&1
    # Until stopped below, so that no test ever starts another. Status 2: one runs already
    # (a run that was cut short left it), which will do.
    estado=0
    wineserver -p </dev/null >/dev/null 2>&1 || estado=$?
    [ "$estado" -eq 0 ] || [ "$estado" -eq 2 ] || { echo "wineserver no arrancó ($estado)" >&2; exit 1; }
    # Wine's services and desktop, and the prefix brought up to date if Wine has changed, before
    # the tests start side by side.
    wineboot </dev/null >/dev/null 2>&1
    ;;
parar)
    wineserver -k 2>/dev/null || true
    ;;
*)
    echo "uso: servidor_wine.sh iniciar|parar PREFIJO" >&2
    exit 2
    ;;
esac
