#!/usr/bin/env bash
# The program on a Wayland desktop: weston, nested in Xvfb so that real pointer input
# reaches it. Natively, Qt draws the title bars, with a maximise button on every window;
# under XWayland, weston draws them. For the main window, the refusal box and the reading,
# the test presses maximise (where there is one) and restore, and double-clicks the title
# bar: the program lives on, the maximised layout stays centred, the reading keeps its
# cards, and "Otra tirada" still turns every card face down.
# Usage: wayland.sh PROGRAM PICTURES_DIR nativo|xwayland
source "$(dirname "$0")/sesion.sh"
source "$(dirname "$0")/weston.sh"
export LC_ALL=C.UTF-8
# With VIRONDA_CAPTURAS set to a folder, a failure leaves its screenshots there.
falla() {
    [ -z "${VIRONDA_CAPTURAS:-}" ] || cp "$TMP"/*.png "$VIRONDA_CAPTURAS"/ 2>/dev/null || true
    echo "FALLO: $*" >&2
    exit 1
}
PROGRAMA=$1
IMG=$2
MODO=$3

iniciar_weston "$MODO"
if [ "$MODO" = xwayland ]; then
    DISPLAY=$PANTALLA_X QT_QPA_PLATFORM=xcb BROWSER=true "$PROGRAMA" 2>"$TMP/stderr" &
else
    WAYLAND_DISPLAY=$SOCKET QT_QPA_PLATFORM=wayland BROWSER=true "$PROGRAMA" 2>"$TMP/stderr" &
fi
PROGRAMA_PID=$! # a stray click on the banner opens no browser (BROWSER)
PIDS+=($PROGRAMA_PID)

vivo() {
    kill -0 "$PROGRAMA_PID" 2>/dev/null || falla "el programa terminó $1: $(cat "$TMP/stderr")"
}

# esperar DESCRIPTION COMMAND...: polls the command until it succeeds, for up to 15 s.
esperar() {
    local que=$1 fin=$((SECONDS + 15))
    shift
    while [ $SECONDS -lt $fin ]; do
        "$@" && return 0
        vivo "esperando $que"
        sleep 0.1
    done
    falla "$que"
}

G=()
leer() { read -r -a G < <(geometria "$1"); }
existe() { leer "$1" && [ ${#G[@]} -eq 8 ]; }
no_existe() { ! existe "$1"; }
mide() { existe "$1" && [ "${G[2]} ${G[3]}" = "$2" ]; }
no_mide() { existe "$1" && [ "${G[2]} ${G[3]}" != "$2" ]; }

# contenido W H: top-left corner of a window's client area of that size: the opaque part
# is the client area (Qt's title bar) or the client area and a border (weston's).
contenido() {
    echo $((G[4] + (G[6] - $1) / 2)) $((G[5] + (G[7] - $2) / 2))
}

# A slow press: the button goes down, the pointer rests, the button comes up.
pulsar() {
    xdotool mousemove "$1" "$2" mousedown 1
    sleep 0.1
    xdotool mouseup 1 mousemove 1270 790
}
doble_clic() { xdotool mousemove "$1" "$2" click --repeat 2 --delay 50 1 mousemove 1270 790; }

COLUMNAS=(0 48 96 144 192 240 288 336 384 432 481)
FILAS=(56 144)
# dorsos SHOT X Y DORSO SLOT...: with the main window's client area at X,Y, those slots show
# that card back.
dorsos() {
    local shot=$1 x=$2 y=$3 dorso=$4 rx ry
    shift 4
    for s in "$@"; do
        rx=$((x + 56 + COLUMNAS[s % 11]))
        ry=$((y + 91 + 16 + FILAS[s / 11]))
        parecida "$shot" "$rx" "$ry" "$IMG/$dorso.jpg" || return 1
    done
}

# A window's title bar: maximise and restore where Qt draws the button (natively; weston
# draws none for these windows), then a double click. The window is back at its size and,
# while maximised, the function named second checks what it shows.
probar_barra() {
    local titulo=$1 al_maximizar=$2 tam w h
    esperar "la ventana «$titulo» no apareció" existe "$titulo"
    tam="${G[2]} ${G[3]}"
    if [ "$MODO" = nativo ]; then
        # Qt's buttons, from the right: close, maximise, minimise, 18 pixels each.
        pulsar $((G[0] + G[2] - 40)) $((G[1] + 15))
        esperar "«$titulo» no se maximizó" no_mide "$titulo" "$tam"
        vivo "al maximizar «$titulo»"
        [ -z "$al_maximizar" ] || "$al_maximizar"
        pulsar $((G[0] + G[2] - 40)) $((G[1] + 15))
        esperar "«$titulo» no volvió a su tamaño" mide "$titulo" "$tam"
        vivo "al restaurar «$titulo»"
    fi
    read -r w h < <(contenido "${G[6]}" "${G[7]}")
    doble_clic $((w + 60)) $((h - 12))
    # Weston's title bar maximises on a double click; Qt's does nothing. On a loaded
    # machine the two clicks can arrive too far apart for weston: then they go again, every
    # 3 s (one in 12 runs under load needed more than three tries).
    if [ "$MODO" = xwayland ]; then
        for _ in 1 2 3 4 5; do
            for _ in $(seq 30); do no_mide "$titulo" "$tam" && break; sleep 0.1; done
            no_mide "$titulo" "$tam" && break
            doble_clic $((w + 60)) $((h - 12))
        done
        esperar "«$titulo» no se maximizó con un doble clic" no_mide "$titulo" "$tam"
        vivo "tras el doble clic en «$titulo»"
        [ -z "$al_maximizar" ] || "$al_maximizar"
        read -r w h < <(contenido "${G[6]}" "${G[7]}")
        doble_clic $((w + 60)) $((h - 12))
        esperar "«$titulo» no volvió a su tamaño" mide "$titulo" "$tam"
    fi
    vivo "con «$titulo»"
}

PRINCIPAL="Vironda V 1.0"
esperar "la ventana principal no apareció" existe "$PRINCIPAL"
read -r X Y < <(contenido 627 409)
xdotool mousemove 1270 790
# The first frame may still be on its way.
inicio() { captura "$TMP/inicio.png" && dorsos "$TMP/inicio.png" "$X" "$Y" dorso $(seq 0 21); }
esperar "la ventana principal no muestra sus cartas" inicio

# Maximised, the designed layout sits in the middle of the window.
centrada_principal() {
    local cx cy
    read -r cx cy < <(contenido 627 409)
    captura "$TMP/max.png"
    dorsos "$TMP/max.png" "$cx" "$cy" dorso 0 10 11 21
}
comprobar_centrada() { esperar "la ventana maximizada no está centrada" centrada_principal; }
probar_barra "$PRINCIPAL" comprobar_centrada
# Back at its size, and drawn so: the program has caught up with the compositor.
boca_abajo() {
    leer "$PRINCIPAL"
    read -r X Y < <(contenido 627 409)
    captura "$TMP/abajo.png" && dorsos "$TMP/abajo.png" "$X" "$Y" dorso $(seq 0 21)
}
esperar "la ventana principal no volvió a su diseño" boca_abajo

elegir() {
    leer "$PRINCIPAL"
    read -r X Y < <(contenido 627 409)
    xdotool mousemove $((X + 56 + COLUMNAS[$1 % 11] + 20)) $((Y + 91 + 16 + FILAS[$1 / 11] + 40)) \
        click 1 mousemove 1270 790
}

# The refusal box.
elegir 0
elegida() { captura "$TMP/una.png" && dorsos "$TMP/una.png" "$X" "$Y" dorso-sel 0; }
esperar "la carta elegida no cambió de dorso" elegida
elegir 0
probar_barra "Vironda" ""
xdotool key Return
esperar "el aviso no se cerró" no_existe "Vironda"

# The reading: its first two cards stay in sight through maximise and restore.
for s in 21 11 10; do
    elegir "$s"
    elegida() { captura "$TMP/una.png" && dorsos "$TMP/una.png" "$X" "$Y" dorso-sel "$s"; }
    esperar "la carta $s no cambió de dorso" elegida
done
elegir 7
LECTURA="Interpretación de las cartas"
esperar "la lectura no se abrió" existe "$LECTURA"
# The first face, 80 x 130, at 40, 15 of the scrolled contents, which start at 1, 66 in the
# window, is one of the 22; the rest of the visible reading stays as it was.
lectura_con_caras() {
    local lx ly n
    existe "$LECTURA" || return 1
    read -r lx ly < <(contenido 622 420)
    captura "$TMP/lectura.png" || return 1
    convert "$TMP/lectura.png" -crop "600x300+$((lx + 1))+$((ly + 66))" +repage "$TMP/vista.png"
    for n in $(seq -w 0 21); do
        parecida "$TMP/vista.png" 40 15 "$IMG/cara-$n.jpg" && return 0
    done
    return 1
}
esperar "la lectura no muestra sus cartas" lectura_con_caras
cp "$TMP/vista.png" "$TMP/vista-inicial.png"
comprobar_lectura() {
    esperar "la lectura no muestra sus cartas" lectura_con_caras
    parecida "$TMP/vista.png" 0 0 "$TMP/vista-inicial.png" || falla "la lectura cambió"
}
probar_barra "$LECTURA" comprobar_lectura
comprobar_lectura

# "Otra tirada" closes it, and every card lies face down again.
read -r LX LY < <(contenido 622 420)
xdotool mousemove $((LX + 248 + 56)) $((LY + 379 + 8 + 12)) click 1
esperar "la lectura no se cerró" no_existe "$LECTURA"
esperar "las cartas no volvieron boca abajo" boca_abajo
vivo "al final"

# Natively, Qt has had nothing to warn about.
if [ "$MODO" = nativo ] && [ -s "$TMP/stderr" ]; then
    falla "el programa escribió en stderr: $(cat "$TMP/stderr")"
fi
echo "wayland ($MODO): 1 passed, 0 failed"
