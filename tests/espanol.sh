#!/usr/bin/env bash
# Makes the Spanish locale in a folder of the build's own, for LOCPATH: a fresh Debian
# machine has none, and our users run in Spanish. Needs no root; quick once made.
# Usage: espanol.sh FOLDER
set -euo pipefail
destino=$1/es_ES.UTF-8
[ -f "$destino/LC_CTYPE" ] && exit 0
mkdir -p "$1"
nuevo=$(mktemp -d "$1/.es_ES.XXXXXX")
trap 'rm -rf "$nuevo"' EXIT
# localedef says 1 for warnings it can live with; the locale it made is what counts.
localedef -i es_ES -f UTF-8 "$nuevo/es_ES.UTF-8" >"$nuevo/localedef.log" 2>&1 || true
if [ ! -f "$nuevo/es_ES.UTF-8/LC_CTYPE" ]; then
    cat "$nuevo/localedef.log" >&2
    echo "FALLO: no se pudo crear la configuración regional es_ES.UTF-8" >&2
    exit 1
fi
# Another run may have made it meanwhile: either copy will do.
mv -T "$nuevo/es_ES.UTF-8" "$destino" 2>/dev/null || [ -f "$destino/LC_CTYPE" ]
