#!/usr/bin/env bash
# The Debian package as a user gets it: CPack builds it, its dependencies come
# from the binary, the binary is stripped, and once unpacked into a scratch root
# the menu entry's command starts the program, with its window and its icon.
# Usage: paquete_deb.sh BUILD_DIR
source "$(dirname "$0")/sesion.sh"
CONSTRUCCION=$1

cpack -G DEB --config "$CONSTRUCCION/CPackConfig.cmake" -B "$TMP/deb" >"$TMP/cpack.log" 2>&1 ||
    { cat "$TMP/cpack.log"; falla "cpack no generó el paquete"; }
PAQUETE=$(echo "$TMP"/deb/vironda_*.deb)
[ -f "$PAQUETE" ] || falla "no hay paquete .deb"
DEPENDE=$(dpkg-deb -f "$PAQUETE" Depends)
for p in libqt6widgets6 libqt6gui6 libjpeg62-turbo fonts-liberation2 qt6-translations-l10n; do
    [[ ", $DEPENDE," == *", $p "* || ", $DEPENDE," == *", $p,"* ]] ||
        falla "el paquete no depende de $p: $DEPENDE"
done

RAIZ=$TMP/raiz
dpkg-deb -x "$PAQUETE" "$RAIZ"
PROGRAMA=$RAIZ/usr/bin/vironda
[ -x "$PROGRAMA" ] || falla "el paquete no instala usr/bin/vironda"
readelf -S "$PROGRAMA" | grep -q -E '\.(symtab|debug_info)' && falla "el programa no está despojado"
ORDEN=$(sed -n 's/^Exec=//p' "$RAIZ/usr/share/applications/es.vironda.Vironda.desktop")

iniciar_x
# The command of the menu entry, found on the PATH as the desktop would.
PATH="$RAIZ/usr/bin:$PATH" XDG_DATA_DIRS="$RAIZ/usr/share:/usr/share" $ORDEN &
PIDS+=($!)
PRINCIPAL=$(ventana "Vironda V 1.0") || falla "la ventana principal no apareció"
xprop -id "$PRINCIPAL" _NET_WM_ICON | grep -q "Icon (32 x 32)" || falla "la ventana no tiene icono"
echo "paquete_deb: 1 passed, 0 failed"
