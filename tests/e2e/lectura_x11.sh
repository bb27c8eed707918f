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

source "$(dirname "$0")/mesa.sh"

xdotool mousemove 1270 1010
comprobar dorso $TODAS

elegir 0
comprobar dorso-sel 0
comprobar dorso 1 11 21

elegir 21 11 10 7
LECTURA=$(ventana "Interpretación de las cartas") || falla "la lectura no se abrió"
read -r LX LY LW LH < <(cliente "$LECTURA")
[ "$LW x $LH" = "622 x 420" ] || falla "la lectura mide $LW x $LH"
DX=$(((LX + LW / 2) - (X + W / 2)))
DY=$(((LY + LH / 2) - (Y + H / 2)))
[ "${DX#-}" -le 2 ] && [ "${DY#-}" -le 2 ] ||
    falla "la lectura no está centrada sobre la ventana principal ($DX, $DY)"

clic $((LX + 248 + 56)) $((LY + 379 + 8 + 12)) # "Otra tirada"
hasta 10 cerrada "$LECTURA" || falla "la lectura no se cerró"
comprobar dorso $TODAS

elegir 7
comprobar dorso-sel 7
echo "lectura_x11: 1 passed, 0 failed"
