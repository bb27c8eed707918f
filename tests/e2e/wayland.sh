#!/usr/bin/env bash
# The program on a Wayland desktop: weston, nested in Xvfb so that real pointer input
# reaches it. Natively, Qt draws the title bars, with a maximise button on every window:
# the test presses it, and presses it again to restore. Under XWayland, weston's X window
# manager draws them with no such button; the test asks it to maximise and restore each
# window as a taskbar would (EWMH _NET_WM_STATE). Either way, for the main window, the
# refusal box and the reading: the program lives on, the maximised layout stays centred,
# the reading keeps its cards, and "Otra tirada" still turns every card face down.
# Usage: wayland.sh PROGRAM PICTURES_DIR nativo|xwayland
PLAZO=140 # every wait ends by then; ctest's timeout is 180 s
AQUI=$(cd "$(dirname "$0")" && pwd)
source "$AQUI/sesion.sh"
source "$AQUI/ranuras.sh"
source "$AQUI/weston.sh"
PROGRAMA=$1
IMG=$2
MODO=$3

# A failure keeps its evidence: the screenshots, the test's own log of its steps, weston's
# log and the program's stderr (under XWayland, with the X events seen by weston's window
# manager and by Qt), in fallos/ beside the test's build folder, or in VIRONDA_CAPTURAS.
falla() {
    local dir=${VIRONDA_CAPTURAS:-$PWD/fallos/wayland-$MODO-$(date +%Y%m%d-%H%M%S)-$$}
    mkdir -p "$dir"
    captura "$TMP/al-fallar.png" 2>/dev/null || true
    cp "$TMP"/*.png "$TMP/weston.log" "$TMP/stderr" "$TMP/pasos.log" "$dir"/ 2>/dev/null || true
    echo "FALLO: $*" >&2
    echo "(pruebas del fallo en $dir)" >&2
    exit 1
}

iniciar_weston "$MODO"
if [ "$MODO" = xwayland ]; then
    DISPLAY=$PANTALLA_X QT_QPA_PLATFORM=xcb QT_LOGGING_RULES=qt.qpa.input.events=true \
        BROWSER=true "$PROGRAMA" 2>"$TMP/stderr" &
else
    WAYLAND_DISPLAY=$SOCKET QT_QPA_PLATFORM=wayland BROWSER=true "$PROGRAMA" 2>"$TMP/stderr" &
fi
PROGRAMA_PID=$! # a stray click on the banner opens no browser (BROWSER)
PIDS+=($PROGRAMA_PID)

vivo() {
    kill -0 "$PROGRAMA_PID" 2>/dev/null || falla "el programa terminó $1: $(cat "$TMP/stderr")"
}

# esperar DESCRIPTION COMMAND...: polls the command until it succeeds, for up to 15 s, and
# fails with DESCRIPTION and the last thing seen (VISTO) if it never does.
VISTO=""
esperar() {
    local que=$1
    shift
    VISTO=""
    hasta 15 vivo_y "$@" || falla "$que${VISTO:+ ($VISTO)}"
}
vivo_y() {
    vivo "mientras se esperaba"
    "$@"
}

leer() { leer_geometria "$1" || true; }
existe() {
    leer_geometria "$1" && return 0
    VISTO="el grafo de escena de weston no da su geometría"
    return 1
}
no_existe() { ! existe "$1"; }
mide() {
    existe "$1" || return 1
    VISTO="mide ${G[2]} x ${G[3]} en el grafo de escena"
    [ "${G[2]} ${G[3]}" = "$2" ]
}
no_mide() {
    existe "$1" || return 1
    VISTO="mide ${G[2]} x ${G[3]} en el grafo de escena"
    [ "${G[2]} ${G[3]}" != "$2" ]
}

# contenido W H: top-left corner of a window's client area of that size: the opaque part
# is the client area (Qt's title bar) or the client area and a border (weston's).
contenido() {
    echo $((G[4] + (G[6] - $1) / 2)) $((G[5] + (G[7] - $2) / 2))
}

# paso WHAT...: the test's own log of what it did and saw, kept with a failure's evidence.
paso() { echo "$(date +%T.%N | cut -c1-12) $*" >>"$TMP/pasos.log"; }

# Weston draws its own cursor into what it shows, at the last point where it saw the pointer:
# the last point clicked, or the corner a park passes through once weston has seen that move,
# which a screenshot may come before. A compared picture has every such place blanked, in the
# reference as in what is compared with it, so that the cursor never takes part.
ULTIMO="" # the last point clicked in weston's window
PUNTEROS=("1270 790") # where the cursor may be in any picture to compare
# anotar_cursor: a picture to compare is being taken; the cursor may be at the last point.
anotar_cursor() {
    if [ -n "$ULTIMO" ] && [[ " ${PUNTEROS[*]/%/,} " != *" $ULTIMO, "* ]]; then
        PUNTEROS+=("$ULTIMO")
    fi
}
en_ventana() { # X Y: the pointer goes there, inside weston's window
    ULTIMO="$1 $2"
    xdotool mousemove "$1" "$2"
}
# tapadas SHOT_A GEOMETRY_A SHOT_B GEOMETRY_B OUT_A OUT_B: the two areas, each with the
# cursor's places blanked as they fall in either (the window may have moved between them): a
# box of 64 pixels from 16 above and left of each place, for a 24-pixel cursor with its hot
# spot anywhere in it.
tapadas() {
    local p x y g ox oy args=()
    for g in "$2" "$4"; do
        IFS=+ read -r _ ox oy <<<"$g"
        for p in "${PUNTEROS[@]}"; do
            read -r x y <<<"$p"
            x=$((x - ox)) y=$((y - oy))
            args+=(-draw "rectangle $((x - 16)),$((y - 16)) $((x + 48)),$((y + 48))")
        done
    done
    convert "$1" -crop "$2" +repage -fill magenta "${args[@]}" "$5"
    convert "$3" -crop "$4" +repage -fill magenta "${args[@]}" "$6"
}

# A slow press: the button goes down, the pointer rests, the button comes up.
pulsar() {
    paso "pulsar $1 $2"
    en_ventana "$1" "$2"
    xdotool mousedown 1
    sleep 0.1
    xdotool mouseup 1
    aparcar
}

# Under XWayland: the window's X id, and its state as weston's window manager reports it.
X_ID=""
buscar_x() {
    local ids
    ids=$(DISPLAY=$PANTALLA_X xdotool search --onlyvisible --name "^$1\$" 2>/dev/null) || {
        VISTO="XWayland no tiene una ventana visible con ese título"
        return 1
    }
    X_ID=${ids%%$'\n'*}
}
estado_x() { DISPLAY=$PANTALLA_X "$AQUI/estado_ventana.py" "$@"; }
# x_asentada: XWayland has the window back at its size X_TAM, at the place where weston shows
# it. Weston restores the surface first and configures the X window after; until then
# XWayland maps the pointer through the old position, and a click goes astray.
X_TAM=""
x_asentada() {
    local x y w h cx cy
    read -r x y w h < <(DISPLAY=$PANTALLA_X cliente "$X_ID") || return 1
    existe "$1" || return 1
    read -r cx cy < <(contenido "$w" "$h")
    VISTO="XWayland la tiene en $x,$y, ${w}x$h; weston la muestra en $cx,$cy"
    [ "$x $y ${w}x$h" = "$cx $cy $X_TAM" ]
}
# pedir_x maximizar|restaurar maximizada|normal: asks for the state (the request can be sent
# again and again, unlike a click on a toggle) until weston reports it in _NET_WM_STATE.
pedir_x() {
    local estado
    paso "$1 $X_ID"
    estado_x "$1" "$X_ID" || return 1
    estado=$(estado_x leer "$X_ID") || return 1
    VISTO="_NET_WM_STATE: $estado"
    [ "$estado" = "$2" ]
}

# dorsos SHOT X Y DORSO SLOT...: with the main window's client area at X,Y, those slots show
# that card back.
dorsos() {
    local shot=$1 x=$2 y=$3 dorso=$4 areas=() rx ry
    shift 4
    for s in "$@"; do
        read -r rx ry < <(ranura "$s")
        areas+=("$IMG/$dorso.jpg" $((x + rx)) $((y + ry)))
    done
    parecidas "$shot" "${areas[@]}"
}

# Maximise and restore a window: with the button Qt draws natively, through the window
# manager under XWayland. The window is back at its size and, while maximised, the function
# named second checks what it shows.
probar_maximizar() {
    local titulo=$1 al_maximizar=$2 tam w h
    esperar "la ventana «$titulo» no apareció" existe "$titulo"
    tam="${G[2]} ${G[3]}"
    if [ "$MODO" = nativo ]; then
        # Qt's buttons, from the right: close, maximise, minimise, 18 pixels each. A press
        # toggles, so it is made once, and the wait is for its outcome.
        pulsar $((G[0] + G[2] - 40)) $((G[1] + 15))
        esperar "«$titulo» no se maximizó" no_mide "$titulo" "$tam"
    else
        esperar "«$titulo» no está en XWayland" buscar_x "$titulo"
        read -r _ _ w h < <(DISPLAY=$PANTALLA_X cliente "$X_ID")
        X_TAM="${w}x$h"
        esperar "weston no dio «$titulo» por maximizada" pedir_x maximizar maximizada
        esperar "weston dio «$titulo» por maximizada, pero no creció" no_mide "$titulo" "$tam"
    fi
    vivo "al maximizar «$titulo»"
    [ -z "$al_maximizar" ] || "$al_maximizar"
    if [ "$MODO" = nativo ]; then
        pulsar $((G[0] + G[2] - 40)) $((G[1] + 15))
    else
        esperar "weston no dio «$titulo» por restaurada" pedir_x restaurar normal
    fi
    esperar "«$titulo» no volvió a su tamaño" mide "$titulo" "$tam"
    if [ "$MODO" = xwayland ]; then
        esperar "XWayland no devolvió «$titulo» a su sitio" x_asentada "$titulo"
    fi
    vivo "al restaurar «$titulo»"
}

PRINCIPAL="Vironda V 1.0"
esperar "la ventana principal no apareció" existe "$PRINCIPAL"
read -r X Y < <(contenido 627 409)
aparcar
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
probar_maximizar "$PRINCIPAL" comprobar_centrada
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
    paso "elegir $1: ventana principal ${G[*]}, contenido en $X $Y"
    local px py
    read -r px py < <(punto_de_ranura "$1")
    en_ventana $((X + px)) $((Y + py))
    xdotool click 1
    aparcar
}

# The refusal box.
elegir 0
elegida() { captura "$TMP/una.png" && dorsos "$TMP/una.png" "$X" "$Y" dorso-sel 0; }
esperar "la carta elegida no cambió de dorso" elegida
elegir 0
probar_maximizar "Vironda" ""
paso "Return"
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
VISTA=""
lectura_con_caras() {
    local lx ly n caras=()
    existe "$LECTURA" || return 1
    read -r lx ly < <(contenido 622 420)
    anotar_cursor
    captura "$TMP/lectura.png" || return 1
    VISTA="600x300+$((lx + 1))+$((ly + 66))"
    convert "$TMP/lectura.png" -crop "$VISTA" +repage "$TMP/vista.png"
    for n in $(seq -w 0 21); do caras+=("$IMG/cara-$n.jpg" 40 15); done
    n=$(cuantas_parecidas "$TMP/vista.png" "${caras[@]}") && [ "$n" -ge 1 ]
}
esperar "la lectura no muestra sus cartas" lectura_con_caras
cp "$TMP/lectura.png" "$TMP/lectura-inicial.png"
VISTA_INICIAL=$VISTA
comprobar_lectura() {
    esperar "la lectura no muestra sus cartas" lectura_con_caras
    tapadas "$TMP/lectura.png" "$VISTA" "$TMP/lectura-inicial.png" "$VISTA_INICIAL" \
        "$TMP/vista-tapada.png" "$TMP/vista-inicial.png"
    paso "comparar: cursor tapado en ${PUNTEROS[*]/%/;}"
    parecida "$TMP/vista-tapada.png" 0 0 "$TMP/vista-inicial.png" || falla "la lectura cambió"
}
probar_maximizar "$LECTURA" comprobar_lectura
comprobar_lectura

# "Otra tirada" closes it, and every card lies face down again.
read -r LX LY < <(contenido 622 420)
en_ventana $((LX + 248 + 56)) $((LY + 379 + 8 + 12))
xdotool click 1
aparcar
esperar "la lectura no se cerró" no_existe "$LECTURA"
esperar "las cartas no volvieron boca abajo" boca_abajo
vivo "al final"

# Natively, Qt has had nothing to warn about.
if [ "$MODO" = nativo ] && [ -s "$TMP/stderr" ]; then
    falla "el programa escribió en stderr: $(cat "$TMP/stderr")"
fi
echo "wayland ($MODO): 1 passed, 0 failed"
