#!/usr/bin/env bash
# Runs a Windows program of the build under Wine (ctest's emulator for the Windows build), in a
# Wine prefix of the build's own beside its bin/ folder, made on first use.
# Usage: wine.sh PROGRAM.exe [ARGUMENT...]
set -euo pipefail
# The prefix goes beside the program's folder: only a program of the build will do.
[ -f "$1" ] || { echo "wine.sh: $1 is not a program of the build" >&2; exit 2; }
export WINEPREFIX=${VIRONDA_WINEPREFIX:-$(cd "$(dirname "$1")/.." && pwd)/wine}
export WINEDEBUG=-all
# Wine keeps the variables named QT_* from Windows programs (they are meant for Qt on Linux)
# and hands them WINEQT_* as QT_* instead: the tests' platform, font folder and logging rules.
for nombre in $(compgen -e -X '!QT_*'); do
    export "WINE$nombre=${!nombre}"
done
# No Mono nor Gecko: Wine would offer to download them.
export WINEDLLOVERRIDES="mscoree,mshtml="
if [ ! -f "$WINEPREFIX/system.reg" ]; then
    # Tests start in parallel: one of them makes the prefix, the others wait for it.
    mkdir -p "$(dirname "$WINEPREFIX")"
    flock "$WINEPREFIX.lock" bash -c '[ -f "$WINEPREFIX/system.reg" ] || { wineboot -i && wineserver -w; } >/dev/null 2>&1'
fi
# A QtTest program's report is written to a file and shown here: Wine loses a console
# program's output when it is not a terminal, and ctest would show nothing of a failure.
programa=$1
shift
if [[ $(basename "$programa") == tst_*.exe ]]; then
    informe=$(mktemp --suffix=.txt)
    trap 'rm -f "$informe"' EXIT
    estado=0
    wine "$programa" "$@" -o "Z:${informe//\//\\},txt" || estado=$?
    cat "$informe"
    exit "$estado"
fi
exec wine "$programa" "$@"
