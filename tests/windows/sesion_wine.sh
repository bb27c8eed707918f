# Sourced after tests/e2e/sesion.sh by what runs Vironda for Windows under Wine in Xvfb: a
# fresh Wine prefix and home of the session's own on a new display, and waits for windows.

export WINEPREFIX=$TMP/wine WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
# A home of the session's own: Wine links the user's Documents to the one found there.
export HOME=$TMP/casa
mkdir -p "$HOME"
trap 'wineserver -k 2>/dev/null || true; terminar' EXIT

# visible NAME: a window of that name is shown. A search fails whenever a window it looks at
# is destroyed meanwhile, as Wine's dialogs do with many of theirs as they open: for hasta.
visible() { VISTAS=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null) && [ -n "$VISTAS" ]; }
# ventana_wine NAME: waits for a window of that name, with room for Wine's start on a loaded
# machine, and prints its id.
ventana_wine() { hasta 60 visible "$1" && echo "${VISTAS%%$'\n'*}"; }

# The display first: Wine's desktop process, started with the prefix, draws every window on
# the display it found then, and with none the program's windows are never shown.
iniciar_x
# A Spanish keyboard, as our users have: "ñ" and "¿" are on keys of their own, which xdotool
# types as they are. A letter missing from the map it types on a key it remaps on the spot,
# which Wine, having read the map as it started, may not see in time.
setxkbmap es || falla "no se pudo poner el teclado español"
wineboot -i >/dev/null 2>&1 || falla "Wine no preparó su prefijo"
