#!/usr/bin/env bash
# Screenshots of the main window on Wayland (weston, Qt's own title bar), with two cards
# picked: at scale 1, or at 2 (an output at 200 %).
# Usage: tools/capturas_wayland.sh PROGRAM OUT_DIR [SCALE]
source "$(dirname "$0")/../tests/e2e/sesion.sh"
source "$(dirname "$0")/../tests/e2e/weston.sh"
source "$(dirname "$0")/../tests/e2e/ranuras.sh"
PROGRAMA=$1
SALIDA=$2
ESCALA=${3:-1}
mkdir -p "$SALIDA"
sufijo=""
[ "$ESCALA" = 1 ] || sufijo="@${ESCALA}x"

iniciar_weston nativo "$ESCALA"
WAYLAND_DISPLAY=$SOCKET QT_QPA_PLATFORM=wayland "$PROGRAMA" &
PIDS+=($!)
hasta 15 leer_geometria "Vironda V 1.0" || falla "la ventana principal no apareció"
s() { echo $(($1 * ESCALA)); } # weston's logical pixels to screen pixels
elegir() {
    local px py
    read -r px py < <(punto_de_ranura "$1")
    xdotool mousemove $(s $((G[4] + px))) $(s $((G[5] + py))) click 1
    aparcar "$ESCALA"
}
elegir 2
elegir 17
aparcar "$ESCALA"
sleep 0.5 # the last frame
import -window root -crop "$(s "${G[2]}")x$(s "${G[3]}")+$(s "${G[0]}")+$(s "${G[1]}")" +repage \
    "$SALIDA/wayland$sufijo.png"
echo "captura en $SALIDA/wayland$sufijo.png"
