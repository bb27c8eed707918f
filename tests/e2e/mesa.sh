# Sourced by the end-to-end tests that play a reading on the main window, after sesion.sh,
# once X and Y hold the top-left corner of its client area on the screen and IMG the folder
# of the card pictures: checking what the slots show (ranuras.sh picks the cards).
source "$(dirname "${BASH_SOURCE[0]}")/ranuras.sh"
# muestra DORSO SLOT...: a fresh screenshot shows that card back in those slots.
muestra() {
    local dorso=$1 rx ry areas=()
    shift
    captura "$TMP/pantalla.png"
    for s in "$@"; do
        read -r rx ry < <(ranura "$s")
        areas+=("$IMG/$dorso.jpg" $((X + rx)) $((Y + ry)))
    done
    parecidas "$TMP/pantalla.png" "${areas[@]}"
}
# The screen is polled: a window is drawn some time after it is mapped.
comprobar() { hasta 20 muestra "$@" || falla "las cartas ${*:2} no muestran $1"; }
TODAS=$(seq 0 21)
