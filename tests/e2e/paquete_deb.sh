#!/usr/bin/env bash
# The Debian package as a user gets it: CPack builds it, its dependencies come
# from the binary, the binary is stripped and hardened as Debian's own, and once unpacked into a scratch root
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
# Outputs are captured whole before they are searched: a search that stops at its first
# match would kill the writer of a pipeline with SIGPIPE, and pipefail would report that.
SECCIONES=$(readelf -S "$PROGRAMA")
[[ $SECCIONES == *.symtab* || $SECCIONES == *.debug_info* ]] && falla "el programa no está despojado"
# lintian's hardening tags: fortified functions, stack protector, PIE, full RELRO.
LINTIAN=$(lintian --display-info --display-experimental --pedantic --tag-display-limit 0 "$PAQUETE" 2>&1 || true)
[[ $LINTIAN != *hardening-* ]] || falla "lintian: $(grep hardening- <<<"$LINTIAN")"
ORDEN=$(sed -n 's/^Exec=//p' "$RAIZ/usr/share/applications/es.vironda.Vironda.desktop")

iniciar_x
# The command of the menu entry, found on the PATH as the desktop would.
PATH="$RAIZ/usr/bin:$PATH" XDG_DATA_DIRS="$RAIZ/usr/share:/usr/share" $ORDEN &
PIDS+=($!)
PRINCIPAL=$(ventana "Vironda V 1.0") || falla "la ventana principal no apareció"
icono32() { [[ $(xprop -id "$PRINCIPAL" _NET_WM_ICON) == *"Icon (32 x 32)"* ]]; }
hasta 10 icono32 || falla "la ventana no tiene icono"
echo "paquete_deb: 1 passed, 0 failed"
