#!/usr/bin/env bash
# A whole reading with real X input under a window manager: five clicks open
# the reading centred over the main window, "Otra tirada" turns every card face
# down again, and the cards just used can be picked once more.
# Usage: lectura_x11.sh PROGRAM PICTURES_DIR
source "$(dirname "$0")/sesion.sh"
PROGRAMA=$1
IMG=$2

iniciar_x
"$PROGRAMA" &
PIDS+=($!)
PRINCIPAL=$(ventana "Vironda V 1.0") || falla "la ventana principal no apareció"
read -r X Y W H < <(cliente "$PRINCIPAL")
[ "$W x $H" = "627 x 409" ] || falla "la ventana principal mide $W x $H"

COLUMNAS=(0 48 96 144 192 240 288 336 384 432 481)
FILAS=(56 144)
# Top-left corner of slot $1 on the screen.
ranura() { echo $((X + 56 + COLUMNAS[$1 % 11])) $((Y + 91 + 16 + FILAS[$1 / 11])); }
elegir() {
    local rx ry
    read -r rx ry < <(ranura "$1")
    clic $((rx + 20)) $((ry + 40))
}
# comprobar SHOT DORSO SLOT...: those slots show that card back.
comprobar() {
    local shot=$1 dorso=$2 rx ry
    shift 2
    for s in "$@"; do
        read -r rx ry < <(ranura "$s")
        parecida "$shot" "$rx" "$ry" "$IMG/$dorso.jpg" || falla "la carta $s no muestra $dorso"
    done
}
TODAS=$(seq 0 21)

xdotool mousemove 1270 1010
captura "$TMP/inicio.png"
comprobar "$TMP/inicio.png" dorso $TODAS

elegir 0
sleep 0.3
captura "$TMP/una.png"
comprobar "$TMP/una.png" dorso-sel 0
comprobar "$TMP/una.png" dorso 1 11 21

for s in 21 11 10 7; do elegir "$s"; done
LECTURA=$(ventana "Interpretación de las cartas") || falla "la lectura no se abrió"
read -r LX LY LW LH < <(cliente "$LECTURA")
[ "$LW x $LH" = "622 x 420" ] || falla "la lectura mide $LW x $LH"
DX=$(((LX + LW / 2) - (X + W / 2)))
DY=$(((LY + LH / 2) - (Y + H / 2)))
[ "${DX#-}" -le 2 ] && [ "${DY#-}" -le 2 ] ||
    falla "la lectura no está centrada sobre la ventana principal ($DX, $DY)"

clic $((LX + 248 + 56)) $((LY + 379 + 8 + 12)) # "Otra tirada"
for _ in $(seq 100); do
    xdotool search --onlyvisible --name "^Interpretación de las cartas\$" >/dev/null || break
    sleep 0.05
done
xdotool search --onlyvisible --name "^Interpretación de las cartas\$" >/dev/null &&
    falla "la lectura no se cerró"
sleep 0.2
captura "$TMP/reinicio.png"
comprobar "$TMP/reinicio.png" dorso $TODAS

elegir 7
sleep 0.3
captura "$TMP/otra.png"
comprobar "$TMP/otra.png" dorso-sel 7
echo "lectura_x11: 1 passed, 0 failed"
