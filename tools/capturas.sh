#!/usr/bin/env bash
# Screenshots for the docs: the main window with two cards picked, "La baraja" at a card,
# "Anotar una tirada" with four cards typed and the reading it opens, the reading window at the
# top and scrolled to its end, and the journal with three readings kept (in a journal of the
# script's own).
# Usage: tools/capturas.sh PROGRAM OUT_DIR [SCALE] [oscuro]
#   SCALE 2 for a 200% screen; oscuro for a dark desktop theme (the files end in -oscuro).
source "$(dirname "$0")/../tests/e2e/sesion.sh"
source "$(dirname "$0")/../tests/e2e/ranuras.sh"
PROGRAMA=$1
SALIDA=$2
ESCALA=${3:-1}
TEMA=${4:-}
mkdir -p "$SALIDA"
export XDG_DATA_HOME="$TMP/datos"
sufijo=""
[ "$ESCALA" = 1 ] || sufijo="@${ESCALA}x"

if [ "$TEMA" = oscuro ]; then
    # KDE's Breeze Dark colour scheme, which Qt reads from a KDE desktop's settings by itself.
    mkdir -p "$TMP/kde"
    cat >"$TMP/kde/kdeglobals" <<'EOF'
[Colors:Button]
BackgroundNormal=49,54,59
ForegroundNormal=239,240,241

[Colors:Selection]
BackgroundNormal=61,174,233
ForegroundNormal=239,240,241

[Colors:Tooltip]
BackgroundNormal=49,54,59
ForegroundNormal=239,240,241

[Colors:View]
BackgroundNormal=35,38,41
BackgroundAlternate=49,54,59
ForegroundNormal=239,240,241

[Colors:Window]
BackgroundNormal=49,54,59
ForegroundNormal=239,240,241
EOF
    export XDG_CURRENT_DESKTOP=KDE KDE_SESSION_VERSION=5 XDG_CONFIG_HOME="$TMP/kde"
    sufijo="-oscuro$sufijo"
fi

# A 200 % screen as laptops have them, 2560x1440: "La baraja" is taller than 1024 pixels there.
[ "$ESCALA" = 1 ] || PANTALLA=2560x1440
iniciar_x
QT_SCALE_FACTOR=$ESCALA "$PROGRAMA" &
PIDS+=($!)
PRINCIPAL=$(ventana "Vironda V 1.0") || falla "la ventana principal no apareció"
read -r X Y W H < <(cliente "$PRINCIPAL")

# leer SLOT...: picks those cards, the last of five, and waits for their reading.
leer() {
    elegir "$@"
    LECTURA=$(ventana "Interpretación de las cartas") || falla "la lectura no se abrió"
    hasta 10 activa "$LECTURA" || falla "la lectura no tiene el foco"
}

elegir 2 17
sleep 0.3
import -window "$PRINCIPAL" "$SALIDA/principal$sufijo.png"

# "La baraja", at XIII - La Muerte, then closed.
xdotool key --window "$PRINCIPAL" ctrl+b
BARAJA=$(ventana "La baraja") || falla "la baraja no se abrió"
xdotool windowactivate --sync "$BARAJA"
xdotool key Down Right
sleep 0.3
import -window "$BARAJA" "$SALIDA/baraja$sufijo.png"
xdotool key Escape
hasta 10 cerrada "$BARAJA"

# "Anotar una tirada" with four cards typed, then its reading.
xdotool key --window "$PRINCIPAL" ctrl+t
ANOTAR=$(ventana "Anotar una tirada") || falla "el diálogo de anotar no se abrió"
hasta 10 activa "$ANOTAR" || falla "el diálogo de anotar no tiene el foco"
for carta in muerte xvi "la estrella" luna; do
    xdotool type --delay 80 "$carta"
    xdotool key Return Tab
done
sleep 0.3
import -window "$ANOTAR" "$SALIDA/anotar$sufijo.png"
xdotool type --delay 80 sol
xdotool key Return Return
LECTURA=$(ventana "Interpretación de las cartas") || falla "la lectura anotada no se abrió"
hasta 10 activa "$LECTURA" || falla "la lectura anotada no tiene el foco"
sleep 0.3
import -window "$LECTURA" "$SALIDA/lectura-anotada$sufijo.png"
xdotool key Return
hasta 10 cerrada "$LECTURA" || falla "la lectura anotada no se cerró"

leer 9 11 10
sleep 0.3
import -window "$LECTURA" "$SALIDA/lectura$sufijo.png"
xdotool key --window "$LECTURA" End
sleep 0.3
import -window "$LECTURA" "$SALIDA/lectura-final$sufijo.png"

# guardar QUESTION [NOTES]: keeps the open reading in the journal, then closes it.
guardar() {
    local dialogo
    hasta 10 activa "$LECTURA" || falla "la lectura no tiene el foco"
    xdotool key ctrl+d
    dialogo=$(ventana "Guardar en el diario") || falla "el diálogo del diario no se abrió"
    hasta 10 activa "$dialogo" || falla "el diálogo del diario no tiene el foco"
    # Slowly: at xdotool's usual pace a key is now and then lost after an accented letter.
    xdotool type --delay 80 "$1"
    if [ -n "${2:-}" ]; then
        xdotool key Tab
        xdotool type --delay 80 "$2"
        xdotool key shift+Tab
    fi
    xdotool key Return
    hasta 10 cerrada "$dialogo" || falla "el diálogo del diario no se cerró"
    hasta 10 activa "$LECTURA" || falla "la lectura no recuperó el foco"
    xdotool key Return
    hasta 10 cerrada "$LECTURA" || falla "la lectura no se cerró"
}
guardar "¿Cambiaré de trabajo antes del verano?"
leer 0 5 13 19 21
guardar ""
leer 4 6 12 14 16
guardar "¿Es buen momento para mudarme?" "Salió la Torre otra vez."
leer 3 7 8 15 20
guardar "¿Qué necesito saber sobre esta relación?" "Hablar con calma, sin prisas."
xdotool key --window "$PRINCIPAL" ctrl+h
DIARIO=$(ventana "Diario de lecturas") || falla "el diario no se abrió"
hasta 10 activa "$DIARIO" || falla "el diario no tiene el foco"
sleep 0.3
import -window "$DIARIO" "$SALIDA/diario$sufijo.png"
echo "capturas en $SALIDA"
