#!/usr/bin/env bash
# What `cmake --install` lays out for a desktop: the program, its menu entry, its
# AppStream metadata and its icon at every size, all under one id, and the
# copyright file.
# Usage: instalacion.sh BUILD_DIR
set -euo pipefail
ID=es.vironda.Vironda
RAIZ=$(mktemp -d)
trap 'rm -rf "$RAIZ"' EXIT
falla() {
    echo "FALLO: $*" >&2
    exit 1
}

cmake --install "$1" --prefix "$RAIZ" >/dev/null
appstreamcli validate-tree --no-net "$RAIZ" || falla "appstreamcli no acepta la instalación"
ENTRADA=$RAIZ/share/applications/$ID.desktop
desktop-file-validate "$ENTRADA" || falla "desktop-file-validate no acepta $ID.desktop"
[ -x "$RAIZ/bin/vironda" ] || falla "falta el programa"
grep -qx "Exec=vironda" "$ENTRADA" || falla "la entrada del menú no arranca vironda"
grep -qx "Icon=$ID" "$ENTRADA" || falla "la entrada del menú no usa el icono $ID"
grep -q "<binary>vironda</binary>" "$RAIZ/share/metainfo/$ID.metainfo.xml" ||
    falla "los metadatos no dan el programa"

for n in 16 22 24 32 48 64 128 256; do
    png=$RAIZ/share/icons/hicolor/${n}x$n/apps/$ID.png
    [ -f "$png" ] && [ "$(identify -format '%wx%h' "$png")" = "${n}x$n" ] ||
        falla "falta el icono de $n x $n"
done
grep -q "<svg" "$RAIZ/share/icons/hicolor/scalable/apps/$ID.svg" || falla "falta el icono escalable"
grep -q "^Copyright:" "$RAIZ/share/doc/vironda/copyright" || falla "falta el archivo de copyright"
echo "instalacion: 1 passed, 0 failed"
