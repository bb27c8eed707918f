#!/usr/bin/env bash
# The saved page for the docs: picks the cards of tools/capturas.sh, saves the reading
# as a PDF through Ctrl+S and its save dialog, and renders the page as a PNG.
# Usage: tools/lectura-pdf.sh PROGRAM OUT_PNG [MENU_PNG]
#   MENU_PNG, when given, gets a screenshot of the reading's context menu.
source "$(dirname "$0")/../tests/e2e/sesion.sh"
source "$(dirname "$0")/../tests/e2e/ranuras.sh"
PROGRAMA=$1
SALIDA=$2
MENU=${3:-}
export HOME="$TMP/casa"
mkdir -p "$HOME"

iniciar_x
"$PROGRAMA" &
PIDS+=($!)
PRINCIPAL=$(ventana "Vironda V 1.0") || falla "la ventana principal no apareció"
read -r X Y _ _ < <(cliente "$PRINCIPAL")
elegir() {
    local px py
    read -r px py < <(punto_de_ranura "$1")
    clic $((X + px)) $((Y + py))
}
for s in 2 17 9 11 10; do elegir "$s"; done
LECTURA=$(ventana "Interpretación de las cartas") || falla "la lectura no se abrió"
hasta 10 activa "$LECTURA" || falla "la lectura no tiene el foco"

if [ -n "$MENU" ]; then
    read -r LX LY _ _ < <(cliente "$LECTURA")
    xdotool mousemove $((LX + 300)) $((LY + 150)) click 3
    sleep 0.5 # the menu has no title to wait for
    import -window root -crop 640x460+$((LX - 10))+$((LY - 10)) "$MENU"
    xdotool key Escape
fi

xdotool key ctrl+s
DIALOGO=$(ventana "Guardar la lectura como PDF") || falla "el diálogo de guardar no se abrió"
hasta 10 activa "$DIALOGO" || falla "el diálogo no tiene el foco"
xdotool key ctrl+a
xdotool type --delay 10 "$TMP/lectura.pdf"
xdotool key Return
hasta 15 test -s "$TMP/lectura.pdf" || falla "no se guardó el PDF"
pdftoppm -r 72 -png -singlefile "$TMP/lectura.pdf" "$TMP/pagina"
cp "$TMP/pagina.png" "$SALIDA"
echo "página en $SALIDA"
