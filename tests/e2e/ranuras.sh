# Sourced by the end-to-end tests and the screenshot tools: where the main window's 22 card
# slots lie in its client area, in layout pixels (double them at 200 %). Two rows of eleven
# in a panel at 56,91, whose first row starts 16 lower; the cards are 40 wide.
COLUMNAS=(0 48 96 144 192 240 288 336 384 432 481)
FILAS=(56 144)
# ranura N: the top-left corner of slot N (0..21).
ranura() { echo $((56 + COLUMNAS[$1 % 11])) $((91 + 16 + FILAS[$1 / 11])); }
# punto_de_ranura N: where a click picks the card in slot N, inside it.
punto_de_ranura() { echo $((56 + COLUMNAS[$1 % 11] + 20)) $((91 + 16 + FILAS[$1 / 11] + 40)); }
# elegir N...: clicks the cards in those slots, in that order, once X and Y hold the top-left
# corner of the main window's client area on the screen (with sesion.sh's clic), on a screen
# scaled by ESCALA (1 unless set).
elegir() {
    local s px py
    for s in "$@"; do
        read -r px py < <(punto_de_ranura "$s")
        clic $((X + px * ${ESCALA:-1})) $((Y + py * ${ESCALA:-1}))
    done
}
