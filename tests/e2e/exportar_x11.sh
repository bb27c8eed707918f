#!/usr/bin/env bash
# The journal taken to another user in a real X session, by keyboard: a reading kept with
# Ctrl+D, then in "Diario de lecturas" Ctrl+E through the save dialog, where Enter takes the
# proposed name in the documents folder; then, as a new user, Ctrl+I through the open dialog,
# the result told; that user's journal, exported in turn, holds the same reading.
# Usage: exportar_x11.sh PROGRAM
source "$(dirname "$0")/sesion.sh"
source "$(dirname "$0")/ranuras.sh"
PROGRAMA=$1
# Typed by xdotool, which types a character beyond the keyboard's by remapping a key for it, and
# drops it now and then on a busy machine: the texts here are plain ASCII (the unit tests carry
# every other).
PREGUNTA='Me ira bien, "pronto"?'


visible() { xdotool search --onlyvisible --name "^$1\$" >/dev/null; }
# usuario NAME: the rest runs as a user of that name, with a home and a journal of its own.
usuario() {
    export HOME="$TMP/$1" XDG_DATA_HOME="$TMP/$1/datos" XDG_CONFIG_HOME="$TMP/$1/.config"
    mkdir -p "$HOME/Documents"
}
arrancar() {
    "$PROGRAMA" &
    PIDS+=($!)
    PRINCIPAL=$(ventana "Vironda V 1.0") || falla "la ventana principal no apareció"
    hasta 10 activa "$PRINCIPAL" || falla "la ventana principal no tiene el foco"
}
terminar_programa() {
    kill "${PIDS[-1]}"
    hasta 10 eval '! visible "Vironda V 1.0"' || falla "el programa no terminó"
}
abrir_diario() {
    xdotool key ctrl+h
    DIARIO=$(ventana "Diario de lecturas") || falla "el diario no se abrió con Ctrl+H"
    hasta 10 activa "$DIARIO" || falla "el diario no tiene el foco"
}
# dialogo TITLE KEYS...: the dialog of that title, opened by the key before, takes KEYS and
# closes.
dialogo() {
    local titulo=$1 id
    shift
    # Found by a regular expression: its parentheses are the title's own.
    local patron
    patron=$(sed 's/[][().*^$+?{}|\\]/\\&/g' <<<"$titulo")
    id=$(ventana "$patron") || falla "no se abrió «$titulo»"
    hasta 10 activa "$id" || falla "«$titulo» no tiene el foco"
    "$@"
    hasta 10 eval '! visible "$patron"' || falla "«$titulo» no se cerró"
}
escribir_ruta() {
    xdotool key ctrl+a
    xdotool type --delay 10 "$1"
    xdotool key Return
}
# resultado FILE: the box that tells the result, captioned with the program's name, has the
# focus; it is captured (to look at), then closed by Enter.
resultado() {
    local caja
    caja=$(ventana "Vironda") || falla "no se dijo el resultado"
    hasta 10 activa "$caja" || falla "el aviso del resultado no tiene el foco"
    captura "$1"
    xdotool key Return
    hasta 10 cerrada "$caja" || falla "el aviso del resultado no se cerró ($(basename "$1"))"
    hasta 10 activa "$DIARIO" || falla "el diario no recuperó el foco"
}
# lecturas FILE: the readings of an export, without the moment it was made, one JSON a line.
lecturas() {
    python3 -c 'import json, sys
d = json.load(open(sys.argv[1], encoding="utf-8"))
assert d["formato"] == "diario-de-vironda" and d["version"] == 1, d
for l in d["lecturas"]: print(json.dumps(l, ensure_ascii=False, sort_keys=True))' "$1"
}

iniciar_x
usuario ana
arrancar
read -r X Y _ _ < <(cliente "$PRINCIPAL")
elegir 2 6 9 15 20
LECTURA=$(ventana "Interpretación de las cartas") || falla "la lectura no se abrió"
hasta 10 activa "$LECTURA" || falla "la lectura no tiene el foco"
xdotool key ctrl+d
GUARDAR=$(ventana "Guardar en el diario") || falla "el diálogo del diario no se abrió"
hasta 10 activa "$GUARDAR" || falla "el diálogo del diario no tiene el foco"
xdotool type --delay 20 "$PREGUNTA"
xdotool key Tab
xdotool type --delay 20 "Una linea, con coma"
xdotool key Return
xdotool type --delay 20 'y otra con "comillas".'
xdotool key shift+Tab Return
hasta 10 eval '! visible "Guardar en el diario"' || falla "el diálogo del diario no se cerró"
hasta 10 activa "$LECTURA" || falla "la lectura no recuperó el foco"
xdotool key Escape
hasta 10 activa "$PRINCIPAL" || falla "la lectura no se cerró"

# Ctrl+E, and Enter takes the proposed name in the documents folder.
abrir_diario
xdotool key ctrl+e
dialogo "Exportar todo el diario (1 lectura)" xdotool key Return
resultado "$TMP/exportado.png"
EXPORTADO=$(compgen -G "$HOME/Documents/Diario de Vironda *.json") ||
    falla "no se exportó nada en $HOME/Documents"
[[ "$(basename "$EXPORTADO")" =~ ^Diario\ de\ Vironda\ [0-9]{4}-[0-9]{2}-[0-9]{2}\.json$ ]] ||
    falla "nombre propuesto inesperado: $EXPORTADO"
lecturas "$EXPORTADO" >"$TMP/ana.txt" || falla "la exportación no se lee"
[ "$(wc -l <"$TMP/ana.txt")" = 1 ] || falla "la exportación no tiene una lectura: $(cat "$TMP/ana.txt")"
grep -qF '"pregunta": "Me ira bien, \"pronto\"?"' "$TMP/ana.txt" ||
    falla "la pregunta no está: $(cat "$TMP/ana.txt")"
grep -qF '"notas": "Una linea, con coma\ny otra con \"comillas\"."' "$TMP/ana.txt" ||
    falla "las notas no están: $(cat "$TMP/ana.txt")"
terminar_programa

# Another user, an empty journal: Ctrl+I takes the file in, and exported again it is the same.
usuario bea
cp "$EXPORTADO" "$TMP/de ana.json"
arrancar
abrir_diario
xdotool key ctrl+i
dialogo "Importar un diario" escribir_ruta "$TMP/de ana.json"
resultado "$TMP/importado.png"
xdotool key ctrl+e
dialogo "Exportar todo el diario (1 lectura)" xdotool key Return
resultado "$TMP/reexportado.png"
DE_BEA=$(compgen -G "$HOME/Documents/Diario de Vironda *.json") || falla "bea no exportó nada"
lecturas "$DE_BEA" >"$TMP/bea.txt" || falla "la exportación de bea no se lee"
diff "$TMP/ana.txt" "$TMP/bea.txt" >&2 || falla "lo importado no es lo exportado"
[ -z "${CAPTURAS:-}" ] || cp "$TMP"/exportado.png "$TMP"/importado.png "$CAPTURAS"/
echo "ok"
