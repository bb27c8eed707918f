# Sourced after sesion.sh: a private weston, nested in a private Xvfb so that real X input
# (xdotool) and screenshots (import) reach it.

# iniciar_weston [xwayland] [SCALE]: starts both, and exports DISPLAY (Xvfb's),
# XDG_RUNTIME_DIR and SOCKET (weston's); with xwayland, PANTALLA_X is XWayland's display.
iniciar_weston() {
    local escala=${2:-1} extra=()
    exec 3>"$TMP/display"
    Xvfb -displayfd 3 -screen 0 "$((1280 * escala))x$((800 * escala))x24" -nolisten tcp \
        -noreset >/dev/null 2>&1 &
    PIDS+=($!)
    exec 3>&-
    for _ in $(seq 400); do [ -s "$TMP/display" ] && break; sleep 0.05; done
    [ -s "$TMP/display" ] || falla "Xvfb no arrancó"
    export DISPLAY=":$(head -n 1 "$TMP/display")"
    export XDG_RUNTIME_DIR="$TMP/xdg"
    mkdir -m 700 "$XDG_RUNTIME_DIR"
    SOCKET="vironda-$$"
    [ "${1:-}" = xwayland ] && extra=(--xwayland)
    # --debug: the scene graph tells where weston put each window.
    # The size is in logical pixels: the output window is SCALE times larger.
    weston --backend=x11-backend.so --width=1280 --height=800 \
        --scale="$escala" --socket="$SOCKET" --idle-time=0 --debug --log="$TMP/weston.log" \
        "${extra[@]}" >/dev/null 2>&1 &
    PIDS+=($!)
    for _ in $(seq 400); do [ -S "$XDG_RUNTIME_DIR/$SOCKET" ] && break; sleep 0.05; done
    [ -S "$XDG_RUNTIME_DIR/$SOCKET" ] || falla "weston no arrancó"
    if [ "${1:-}" = xwayland ]; then
        for _ in $(seq 400); do
            grep -q "xserver listening on display" "$TMP/weston.log" && break
            sleep 0.05
        done
        PANTALLA_X=$(grep -o "xserver listening on display :[0-9]*" "$TMP/weston.log" |
            grep -o ":[0-9]*$") || falla "weston no abrió XWayland"
    fi
}

# geometria TITLE: "sx sy sw sh ox oy ow oh", the window's surface (title bar included) and
# its opaque part, in weston's logical pixels, for the window with exactly that title;
# nothing if there is none.
geometria() {
    local grafo
    grafo=$(WAYLAND_DISPLAY=$SOCKET timeout 5 weston-debug scene-graph 2>/dev/null) || true
    awk -v t="window '$1'" '
        index($0, t) { v = 1; next }
        v && /position:/ { gsub(/->|[^0-9-]+/, " "); split($0, p, " ") }
        v && /opaque:/ { gsub(/->|[^0-9-]+/, " "); split($0, o, " ")
            print p[1], p[2], p[3] - p[1], p[4] - p[2], o[1], o[2], o[3] - o[1], o[4] - o[2]; exit }
        /View [0-9]+ / { v = 0 }' <<<"$grafo"
}
