#!/usr/bin/env bash
# The portable zip holds the program's folder and nothing else: the program, the Qt DLLs and
# plugins it loads, MinGW's runtime and Qt's Spanish texts, every program file stripped. The
# program is a GUI program with its icon at every size Windows draws and its version, built
# for ASLR with 64-bit addresses and no executable data, with the stack protector linked, and
# it carries the one application manifest we wrote (the manifest Windows reads as it starts it).
# Usage: zip.sh ZIP MANIFEST
set -euo pipefail
ZIP=$1
MANIFIESTO=$2
TMP=$(mktemp -d)
trap 'rm -rf "$TMP"' EXIT
falla() {
    echo "FALLO: $*" >&2
    exit 1
}
# Its words are read below, so in English: binutils speaks Spanish on a Spanish desktop.
objdump() { LC_ALL=C x86_64-w64-mingw32-objdump "$@"; }

unzip -q "$ZIP" -d "$TMP/zip" || falla "no se puede abrir $ZIP"
CARPETA="$TMP/zip/$(basename "$ZIP" .zip)"
[ -d "$CARPETA" ] || falla "el zip no tiene la carpeta $(basename "$CARPETA")"
(cd "$CARPETA" && find . -type f | LC_ALL=C sort) >"$TMP/hay"
diff "$(dirname "$0")/carpeta.txt" "$TMP/hay" >&2 || falla "el zip no tiene lo esperado"

while read -r archivo; do
    [[ $archivo == *.exe || $archivo == *.dll ]] || continue
    secciones=$(objdump -h "$CARPETA/$archivo")
    [[ $secciones != *.debug_* ]] || falla "$archivo lleva información de depuración"
    simbolos=$(objdump -t "$CARPETA/$archivo" 2>&1 || true)
    [[ $simbolos == *"no symbols"* ]] || falla "$archivo lleva su tabla de símbolos"
done <"$TMP/hay"

PROGRAMA="$CARPETA/vironda.exe"
objdump -p "$PROGRAMA" >"$TMP/cabecera"
grep -Eq '^Subsystem[[:space:]]+0+2[[:space:]]+\(Windows GUI\)' "$TMP/cabecera" ||
    falla "vironda.exe no es un programa de ventanas"
for marca in HIGH_ENTROPY_VA DYNAMIC_BASE NX_COMPAT; do
    grep -q "^[[:space:]]*$marca\$" "$TMP/cabecera" || falla "vironda.exe no tiene $marca"
done
grep -q 'DLL Name: libssp-0.dll' "$TMP/cabecera" || falla "vironda.exe no enlaza el protector de pila"

wrestool -x -t 14 "$PROGRAMA" >"$TMP/icono.ico" || falla "vironda.exe no tiene icono"
TAMANOS=$(icotool -l "$TMP/icono.ico" | grep -o -- '--width=[0-9]*' | cut -d= -f2 | sort -n -u | xargs)
[ "$TAMANOS" = "16 20 24 32 40 48 64 96 256" ] || falla "el icono tiene los tamaños $TAMANOS"
wrestool -x --raw -t 16 "$PROGRAMA" | iconv -f UTF-16LE -t UTF-8 -c | tr -d '\0' >"$TMP/version"
for valor in ProductName Vironda ProductVersion 1.0 CompanyName "Los desarrolladores de Vironda"; do
    grep -q -a -F -- "$valor" "$TMP/version" || falla "la versión de vironda.exe no dice $valor"
done

# RT_MANIFEST (24), number 1: the one Windows applies to the process.
RECURSOS=$(wrestool -l "$PROGRAMA")
MANIFIESTOS=$(grep -c -- '--type=24 ' <<<"$RECURSOS" || true)
[ "$MANIFIESTOS" -eq 1 ] || falla "vironda.exe tiene $MANIFIESTOS manifiestos: $RECURSOS"
grep -q -- '--type=24 --name=1 ' <<<"$RECURSOS" || falla "el manifiesto de vironda.exe no es el número 1"
wrestool -x --raw -t 24 -n 1 "$PROGRAMA" >"$TMP/manifiesto"
cmp "$MANIFIESTO" "$TMP/manifiesto" >&2 || falla "el manifiesto de vironda.exe no es el nuestro"
echo "zip: 1 passed, 0 failed"
