# Sourced first by the tests that talk to the accessibility bus: runs the calling script
# again inside a session bus and a runtime folder of its own, so that the accessibility
# bus the bus launcher starts belongs to this test alone and goes with it. The bus
# daemons chatter: their output goes to a log, shown on failure, and the script gets the
# real stdout and stderr back.
if [ -z "${EN_BUS_PROPIO:-}" ]; then
    RUNTIME=$(mktemp -d) # mktemp makes it 0700, as the launcher expects
    trap 'rm -rf "$RUNTIME"' EXIT
    unset AT_SPI_BUS_ADDRESS NO_AT_BRIDGE
    estado=0
    XDG_RUNTIME_DIR=$RUNTIME EN_BUS_PROPIO=1 dbus-run-session -- bash "$0" "$@" \
        5>&1 6>&2 >"$RUNTIME/buses.log" 2>&1 || estado=$?
    # 77: the test was skipped, and said why.
    if [ "$estado" -ne 0 ] && [ "$estado" -ne 77 ]; then
        echo "--- lo que dijeron los buses:" >&2
        cat "$RUNTIME/buses.log" >&2
    fi
    exit "$estado"
fi
exec 1>&5 2>&6 5>&- 6>&-
