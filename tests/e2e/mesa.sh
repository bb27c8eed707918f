# Sourced by the end-to-end tests that play on the main window, after sesion.sh, once X and Y
# hold the top-left corner of its client area on the screen: its 22 card slots.
COLUMNAS=(0 48 96 144 192 240 288 336 384 432 481)
FILAS=(56 144)
# Top-left corner of slot $1 on the screen.
ranura() { echo $((X + 56 + COLUMNAS[$1 % 11])) $((Y + 91 + 16 + FILAS[$1 / 11])); }
elegir() {
    local rx ry
    read -r rx ry < <(ranura "$1")
    clic $((rx + 20)) $((ry + 40))
}
# muestra DORSO SLOT...: a fresh screenshot shows that card back in those slots.
muestra() {
    local dorso=$1 rx ry areas=()
    shift
    captura "$TMP/pantalla.png"
    for s in "$@"; do
        read -r rx ry < <(ranura "$s")
        areas+=("$IMG/$dorso.jpg" "$rx" "$ry")
    done
    parecidas "$TMP/pantalla.png" "${areas[@]}"
}
# The screen is polled: a window is drawn some time after it is mapped.
comprobar() { hasta 20 muestra "$@" || falla "las cartas ${*:2} no muestran $1"; }
TODAS=$(seq 0 21)
