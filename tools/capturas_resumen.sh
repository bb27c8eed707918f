#!/usr/bin/env bash
# Screenshots for the docs: "Resumen del diario" over a journal of 80 sample readings
# (tools/diario_de_muestra.py), the whole journal, its table on XIII - La Muerte.
# Usage: tools/capturas_resumen.sh PROGRAM OUT_DIR [SCALE] [oscuro]
#   SCALE 2 for a 200% screen; oscuro for a dark desktop theme (the files end in -oscuro).
AQUI=$(cd "$(dirname "$0")" && pwd)
source "$AQUI/../tests/e2e/sesion.sh"
PROGRAMA=$1
SALIDA=$2
ESCALA=${3:-1}
TEMA=${4:-}
mkdir -p "$SALIDA"
export XDG_DATA_HOME="$TMP/datos"
python3 "$AQUI/diario_de_muestra.py" "$XDG_DATA_HOME/vironda/diario.sqlite" 80
sufijo=""
[ "$ESCALA" = 1 ] || sufijo="@${ESCALA}x"
if [ "$TEMA" = oscuro ]; then
    # KDE's Breeze Dark colour scheme, which Qt reads from a KDE desktop's settings by itself.
    mkdir -p "$TMP/kde"
    cat >"$TMP/kde/kdeglobals" <<'FIN'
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
FIN
    export XDG_CURRENT_DESKTOP=KDE KDE_SESSION_VERSION=5 XDG_CONFIG_HOME="$TMP/kde"
    sufijo="-oscuro$sufijo"
fi
[ "$ESCALA" = 1 ] || PANTALLA=2560x1440
iniciar_x
QT_SCALE_FACTOR=$ESCALA "$PROGRAMA" &
PIDS+=($!)
PRINCIPAL=$(ventana "Vironda V 1.0") || falla "la ventana principal no apareció"
xdotool windowactivate --sync "$PRINCIPAL"
xdotool key ctrl+h
DIARIO=$(ventana "Diario de lecturas") || falla "el diario no se abrió"
hasta 10 activa "$DIARIO" || falla "el diario no tiene el foco"
xdotool key ctrl+r
RESUMEN=$(ventana "Resumen del diario") || falla "el resumen no se abrió"
hasta 10 activa "$RESUMEN" || falla "el resumen no tiene el foco"
# From the period to the order, to the table; down to XIII - La Muerte.
xdotool key Tab Tab
for _ in $(seq 12); do xdotool key Down; done
sleep 0.5
import -window "$RESUMEN" "$SALIDA/resumen$sufijo.png"
