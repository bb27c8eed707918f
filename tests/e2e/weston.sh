# Sourced after sesion.sh: a private weston, nested in a private Xvfb so that real X input
# (xdotool) and screenshots (import) reach it.

# iniciar_weston [xwayland] [SCALE]: starts both, and exports DISPLAY (Xvfb's),
# XDG_RUNTIME_DIR and SOCKET (weston's); with xwayland, PANTALLA_X is XWayland's display.
iniciar_weston() {
    local escala=${2:-1} extra=()
    exec 3>"$TMP/display"
    # The screen is 100 pixels taller than weston's window: a strip where the pointer rests
    # outside it (see aparcar).
    Xvfb -displayfd 3 -screen 0 "$((1280 * escala))x$((900 * escala))x24" -nolisten tcp \
        -noreset >/dev/null 2>&1 &
    PIDS+=($!)
    exec 3>&-
    hasta 20 no_vacio "$TMP/display" || falla "Xvfb no arrancó"
    export DISPLAY=":$(head -n 1 "$TMP/display")"
    export XDG_RUNTIME_DIR="$TMP/xdg"
    mkdir -m 700 "$XDG_RUNTIME_DIR"
    SOCKET="vironda-$$"
    # Under XWayland, weston's X window manager logs what it is asked and what it does.
    [ "${1:-}" = xwayland ] && extra=(--xwayland --logger-scopes=log,xwm-wm-x11)
    # --debug: the scene graph tells where weston put each window.
    # The size is in logical pixels: the output window is SCALE times larger.
    # The cursor weston draws is of a known size, whatever the desktop says (see tapadas).
    export XCURSOR_SIZE=24
    weston --backend=x11-backend.so --width=1280 --height=800 \
        --scale="$escala" --socket="$SOCKET" --idle-time=0 --debug --log="$TMP/weston.log" \
        "${extra[@]}" >/dev/null 2>&1 &
    PIDS+=($!)
    hasta 20 es_socket "$XDG_RUNTIME_DIR/$SOCKET" || falla "weston no arrancó"
    # The keys go to weston wherever the pointer is (with no window manager, X sends them to
    # the window under the pointer, and aparcar leaves it outside weston's).
    hasta 20 enfocar_weston || falla "la ventana de weston no apareció"
    if [ "${1:-}" = xwayland ]; then
        hasta 20 xwayland_escucha || falla "weston no abrió XWayland"
    fi
}

enfocar_weston() {
    local ids
    ids=$(xdotool search --classname "^weston-") || return 1
    xdotool windowfocus "${ids%%$'\n'*}"
}

# xwayland_escucha: XWayland is up; PANTALLA_X is its display.
xwayland_escucha() {
    local log
    log=$(<"$TMP/weston.log")
    [[ $log =~ xserver\ listening\ on\ display\ (:[0-9]+) ]] || return 1
    PANTALLA_X=${BASH_REMATCH[1]}
}

# geometria TITLE: "sx sy sw sh ox oy ow oh", the window's surface (title bar included) and
# its opaque part, in weston's logical pixels, for the window with exactly that title;
# nothing if there is none.
geometria() {
    local grafo
    grafo=$(WAYLAND_DISPLAY=$SOCKET timeout 3 weston-debug scene-graph 2>/dev/null) || true
    awk -v t="window '$1'" '
        index($0, t) { v = 1; next }
        v && /position:/ { gsub(/->|[^0-9-]+/, " "); split($0, p, " ") }
        v && /opaque:/ { gsub(/->|[^0-9-]+/, " "); split($0, o, " ")
            print p[1], p[2], p[3] - p[1], p[4] - p[2], o[1], o[2], o[3] - o[1], o[4] - o[2]; exit }
        /View [0-9]+ / { v = 0 }' <<<"$grafo"
}

# leer_geometria TITLE: fills G with geometria's eight numbers; fails if there are none.
G=()
leer_geometria() {
    G=()
    read -r -a G < <(geometria "$1") || true
    [ ${#G[@]} -eq 8 ]
}

# aparcar [SCALE]: the pointer rests below weston's window. Weston's X11 backend takes the
# pointer's position from an enter into its window, and after that adds up the moves: a move
# it misses leaves its pointer, and XWayland's, off from the real one, and a click then lands
# elsewhere. From there, every move to a point in its window is an enter, at that very point.
# On the way out it passes the bottom-right corner, where weston goes on drawing its cursor.
aparcar() {
    local e=${1:-1}
    xdotool mousemove $((1270 * e)) $((790 * e)) mousemove $((1270 * e)) $((850 * e))
}
