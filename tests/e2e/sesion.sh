# Sourced by the end-to-end tests: a private X session with a window manager,
# as on a user's desktop, torn down when the test exits.
set -euo pipefail
# Window titles are matched by name, and xdotool reads them in the locale: with none set,
# "Interpretación" never matches. A stock Debian machine starts with no locale; a Spanish
# desktop's (made with LOCPATH where the machine lacks it) is kept, as our users run.
if [ "$(LC_ALL=${LC_ALL:-${LANG:-C}} locale charmap 2>/dev/null)" = UTF-8 ] &&
    [[ ${LC_ALL:-${LANG:-}} == es_* ]]; then
    export LC_ALL=${LC_ALL:-$LANG}
else
    export LC_ALL=C.UTF-8
    unset LANGUAGE
fi

TMP=$(mktemp -d)
# A runtime folder of the test's own, unless the test runs inside its own session bus.
if [ -z "${EN_BUS_PROPIO:-}" ]; then
    export XDG_RUNTIME_DIR=$TMP/runtime
    mkdir -m 700 "$XDG_RUNTIME_DIR"
fi
PIDS=()
terminar() {
    # Newest first: the program goes before its X server, with nothing broken to report.
    local i
    for ((i = ${#PIDS[@]} - 1; i >= 0; i--)); do kill "${PIDS[i]}" 2>/dev/null || true; done
    wait 2>/dev/null || true
    rm -rf "$TMP"
}
trap terminar EXIT

falla() {
    echo "FALLO: $*" >&2
    exit 1
}

# Every wait of a test ends by PLAZO (seconds from here, 90 unless the test sets it first),
# so that a test stuck anywhere fails with its own message, well before ctest's timeout would
# kill it mute.
PLAZO=$((SECONDS + ${PLAZO:-90}))

# hasta SECONDS COMMAND...: runs COMMAND until it succeeds; fails once SECONDS have passed,
# or the test's PLAZO.
hasta() {
    local limite=$((SECONDS + $1))
    [ "$limite" -le "$PLAZO" ] || limite=$PLAZO
    shift
    until "$@"; do
        [ "$SECONDS" -lt "$limite" ] || return 1
        sleep 0.05
    done
}

# existe_archivo FILE, socket SOCKET: for hasta.
no_vacio() { [ -s "$1" ]; }
es_socket() { [ -S "$1" ]; }

# Starts Xvfb on a free display (1280x1024, or PANTALLA) and openbox on it, and waits for openbox.
# -noreset: the server must not reset when a probe like xprop disconnects
# while openbox is still connecting. OPENBOX_RC, when set, is openbox's configuration.
iniciar_x() {
    exec 3>"$TMP/display"
    Xvfb -displayfd 3 -screen 0 "${PANTALLA:-1280x1024}x24" -nolisten tcp -noreset >/dev/null 2>&1 &
    PIDS+=($!)
    exec 3>&-
    # Generous waits: on a loaded machine (a sanitizer build, parallel tests)
    # the server and the window manager can take seconds.
    hasta 20 no_vacio "$TMP/display" || falla "Xvfb no arrancó"
    export DISPLAY=":$(head -n 1 "$TMP/display")"
    openbox --sm-disable ${OPENBOX_RC:+--config-file "$OPENBOX_RC"} >/dev/null 2>&1 &
    PIDS+=($!)
    hasta 20 gestor_de_ventanas || falla "openbox no arrancó"
}
gestor_de_ventanas() {
    local raiz
    raiz=$(xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null) || return 1
    [[ $raiz == *"window id"* ]]
}

# ventana TITLE: prints the id of the visible window with exactly that title.
ventana() {
    local ids
    ids=$(timeout 15 xdotool search --sync --onlyvisible --name "^$1\$") || return 1
    echo "${ids%%$'\n'*}"
}

# cliente WID: prints "x y w h" of the window's client area on the screen.
cliente() {
    xwininfo -id "$1" | awk '/Absolute upper-left X/{x=$4} /Absolute upper-left Y/{y=$4}
        /^  Width/{w=$2} /^  Height/{h=$2} END{print x, y, w, h}'
}

# Mouse clicks at screen coordinates; the pointer then leaves the windows.
clic() {
    xdotool mousemove "$1" "$2" click 1
    xdotool mousemove 1270 1010
}

captura() { import -window root "$1"; }

# activa WID: that window has the keyboard focus.
activa() { [ "$(xdotool getactivewindow 2>/dev/null)" = "$1" ]; }

# cerrada WID: the window is gone or no longer mapped.
cerrada() {
    local info
    info=$(xwininfo -id "$1" 2>/dev/null) || return 0
    [[ $info != *IsViewable* ]]
}

# diferencias SHOT REF X Y [REF X Y ...]: prints, a line each, how many pixels of REF differ
# from the same-sized area of SHOT at X,Y, beyond the small colour shifts of JPEG and the
# screen. One ImageMagick run for them all: a screen check costs one process, not dozens.
declare -A TAMANOS=()
diferencias() {
    local shot=$1 args=()
    shift
    while [ $# -ge 3 ]; do
        [ -n "${TAMANOS[$1]:-}" ] || TAMANOS[$1]=$(identify -format '%wx%h' "$1")
        args+=('(' mpr:pantalla -crop "${TAMANOS[$1]}+$2+$3" +repage "$1"
            -metric AE -fuzz 12% -compare -format '%[distortion]\n' -write info:- +delete ')')
        shift 3
    done
    convert "$shot" -write mpr:pantalla +delete "${args[@]}" xc:none null: 2>/dev/null
}

# cuantas_parecidas SHOT REF X Y [REF X Y ...]: prints how many of the areas look like their
# picture; fails if ImageMagick could not compare them all (an area off the screen).
cuantas_parecidas() {
    local salida n=0 d
    salida=$(diferencias "$@") || return 1
    while read -r d; do
        [ -n "$d" ] && [ "${d%%.*}" -le 40 ] && n=$((n + 1))
    done <<<"$salida"
    echo "$n"
}

# parecidas SHOT REF X Y [REF X Y ...]: every such area looks like its picture.
parecidas() {
    local n
    n=$(cuantas_parecidas "$@") || return 1
    [ "$n" -eq $((($# - 1) / 3)) ]
}

# parecida SHOT X Y REF: the area of SHOT at X,Y looks like picture REF.
parecida() { parecidas "$1" "$4" "$2" "$3"; }
