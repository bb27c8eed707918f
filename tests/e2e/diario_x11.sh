#!/usr/bin/env bash
# The journal in a real X session, by keyboard: Ctrl+D keeps the reading with its question,
# the program is started again, Ctrl+H opens the journal with that reading first, and Enter
# opens it with the same faces, names and texts.
# Usage: diario_x11.sh PROGRAM
source "$(dirname "$0")/sesion.sh"
source "$(dirname "$0")/ranuras.sh"
PROGRAMA=$1
export HOME="$TMP/casa" XDG_DATA_HOME="$TMP/datos" XDG_CONFIG_HOME="$TMP/casa/.config"
mkdir -p "$HOME"
DIARIO="$XDG_DATA_HOME/vironda/diario.sqlite"
PREGUNTA="¿Cambiaré de trabajo pronto?"

visible() { xdotool search --onlyvisible --name "^$1\$" >/dev/null; }
# The reading's scrolling area (faces, names and texts), without its instruction box.
lectura_en() {
    local x y w h
    read -r x y w h < <(cliente "$1")
    import -window root -crop "${w}x$((h - 65 - 41))+$x+$((y + 65))" +repage "$2"
}
iguales() {
    local d
    d=$(compare -metric AE -fuzz 3% "$1" "$2" null: 2>&1) || true
    [ "${d%%.*}" = 0 ]
}
arrancar() {
    "$PROGRAMA" &
    PIDS+=($!)
    PRINCIPAL=$(ventana "Vironda V 1.0") || falla "la ventana principal no apareció"
    hasta 10 activa "$PRINCIPAL" || falla "la ventana principal no tiene el foco"
}

iniciar_x
arrancar
[ ! -e "$DIARIO" ] || falla "el diario se creó al arrancar"
read -r X Y _ _ < <(cliente "$PRINCIPAL")
elegir 1 4 12 17 21
LECTURA=$(ventana "Interpretación de las cartas") || falla "la lectura no se abrió"
hasta 10 activa "$LECTURA" || falla "la lectura no tiene el foco"
lectura_en "$LECTURA" "$TMP/antes.png"

# Ctrl+D, the question typed into the focused field, Enter keeps it.
xdotool key ctrl+d
DIALOGO=$(ventana "Guardar en el diario") || falla "el diálogo del diario no se abrió"
hasta 10 activa "$DIALOGO" || falla "el diálogo del diario no tiene el foco"
xdotool type --delay 20 "$PREGUNTA"
xdotool key Return
hasta 10 eval '! visible "Guardar en el diario"' || falla "el diálogo del diario no se cerró"
hasta 5 visible "Interpretación de las cartas" || falla "la lectura se cerró al guardarla"
[ "$(stat -c %a "$DIARIO")" = 600 ] || falla "el diario no es privado: $(stat -c %a "$DIARIO")"

# Started again: Ctrl+H, the entry kept is the first and selected; Enter opens it.
kill "${PIDS[-1]}"
hasta 10 eval '! visible "Vironda V 1.0"' || falla "el programa no terminó"
arrancar
xdotool key ctrl+h
DIARIO_VENTANA=$(ventana "Diario de lecturas") || falla "el diario no se abrió con Ctrl+H"
hasta 10 activa "$DIARIO_VENTANA" || falla "el diario no tiene el foco"
captura "$TMP/diario.png"; [ -z "${CAPTURAS:-}" ] || cp "$TMP/diario.png" "$CAPTURAS"/
xdotool key Return
LECTURA=$(ventana "Interpretación de las cartas") || falla "Intro no abrió la lectura guardada"
hasta 10 activa "$LECTURA" || falla "la lectura guardada no tiene el foco"
hasta 10 eval 'lectura_en "$LECTURA" "$TMP/despues.png" && iguales "$TMP/antes.png" "$TMP/despues.png"' ||
    falla "la lectura guardada no es la que se leyó"
captura "$TMP/reabierta.png"
[ -z "${CAPTURAS:-}" ] || cp "$TMP"/diario.png "$TMP"/reabierta.png "$CAPTURAS"/
echo "ok"
