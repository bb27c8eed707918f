#!/usr/bin/env bash
# Keeping a reading in a real X session: Ctrl+C puts it on the clipboard as text and
# HTML, Ctrl+S opens the save dialog and the PDF lands under the proposed name in the documents
# folder, at the path typed into it, then in the folder last used, under the proposed name and
# then under "… (2).pdf"; the reading stays open. Printed to a file
# through Qt's print dialog with a file size limit, the PDF is not left cut: a warning says so.
# Usage: guardar_x11.sh PROGRAM
source "$(dirname "$0")/sesion.sh"
source "$(dirname "$0")/ranuras.sh"
PROGRAMA=$1
# A home of its own: the documents folder is where the save dialog starts.
export HOME="$TMP/casa" XDG_CONFIG_HOME="$TMP/casa/.config"
mkdir -p "$HOME/Documents" "$TMP/guardadas"

visible() { xdotool search --onlyvisible --name "^$1\$" >/dev/null; }
portapapeles() { xclip -o -selection clipboard ${1:+-t "$1"} >"$TMP/portapapeles" 2>/dev/null; }
lleno() { portapapeles "$@" && [ -s "$TMP/portapapeles" ]; }

iniciar_x
"$PROGRAMA" &
PIDS+=($!)
PRINCIPAL=$(ventana "Vironda V 1.0") || falla "la ventana principal no apareció"
read -r X Y _ _ < <(cliente "$PRINCIPAL")
elegir 0 2 5 9 10
LECTURA=$(ventana "Interpretación de las cartas") || falla "la lectura no se abrió"
hasta 10 activa "$LECTURA" || falla "la lectura no tiene el foco"

# Ctrl+C: the title, the date, then "heading: name" and the text for each position.
xdotool key ctrl+c
hasta 10 lleno || falla "el portapapeles sigue vacío"
cp "$TMP/portapapeles" "$TMP/texto"
[ "$(head -n 1 "$TMP/texto")" = "Lectura de tarot" ] || falla "el texto copiado no empieza por el título"
mapfile -t CABECERAS < <(grep -E '^(A Favor|En Contra|Juicio|Sentencia|Síntesis): ' "$TMP/texto" | cut -d: -f1)
[ "${CABECERAS[*]}" = "A Favor En Contra Juicio Sentencia Síntesis" ] ||
    falla "las posiciones copiadas son: ${CABECERAS[*]}"
mapfile -t NOMBRES < <(grep -E '^(A Favor|En Contra|Juicio|Sentencia|Síntesis): ' "$TMP/texto" | sed 's/^[^:]*: //')
hasta 10 lleno text/html || falla "no hay HTML en el portapapeles"
IMAGENES=$(grep -o '<img src="data:image/png;base64,' "$TMP/portapapeles" | wc -l)
[ "$IMAGENES" -eq 5 ] || falla "el HTML copiado tiene $IMAGENES imágenes"

# guardar_con KEYS...: Ctrl+S, then KEYS in the save dialog, which must close.
guardar_con() {
    hasta 10 activa "$LECTURA" || falla "la lectura no recuperó el foco"
    xdotool key ctrl+s
    local dialogo
    dialogo=$(ventana "Guardar la lectura como PDF") || falla "el diálogo de guardar no se abrió"
    hasta 10 activa "$dialogo" || falla "el diálogo de guardar no tiene el foco"
    "$@"
    hasta 10 eval '! visible "Guardar la lectura como PDF"' || falla "el diálogo no se cerró"
}
escribir_ruta() {
    xdotool key ctrl+a
    xdotool type --delay 10 "$1"
    xdotool key Return
}
# pdf_con_los_nombres FILE: the PDF holds the five names copied before, in order.
pdf_con_los_nombres() {
    pdftotext "$1" "$TMP/pdf.txt" || falla "pdftotext no lee $1"
    local linea=0 n
    for nombre in "${NOMBRES[@]}"; do
        n=$(grep -m 1 -n -F -x -- "$nombre" "$TMP/pdf.txt" | cut -d: -f1)
        [ -n "$n" ] && [ "$n" -gt "$linea" ] || falla "el PDF no tiene «$nombre» en su sitio"
        linea=$n
    done
}

# Return alone takes the proposed name, in the documents folder, the first time.
guardar_con xdotool key Return
hasta 15 compgen -G "$HOME/Documents/Lectura de tarot *.pdf" >/dev/null ||
    falla "no se guardó nada en $HOME/Documents"
PROPUESTO=$(compgen -G "$HOME/Documents/Lectura de tarot *.pdf")
[[ "$(basename "$PROPUESTO")" =~ ^Lectura\ de\ tarot\ [0-9]{4}-[0-9]{2}-[0-9]{2}\ [0-9]{2}\.[0-9]{2}\.pdf$ ]] ||
    falla "nombre propuesto inesperado: $PROPUESTO"
pdf_con_los_nombres "$PROPUESTO"
visible "Interpretación de las cartas" || falla "la lectura se cerró al guardar"

DESTINO="$TMP/guardadas/mi lectura.pdf"
guardar_con escribir_ruta "$DESTINO"
hasta 15 test -s "$DESTINO" || falla "no se guardó $DESTINO"
pdf_con_los_nombres "$DESTINO"
visible "Interpretación de las cartas" || falla "la lectura se cerró al guardar"

# Then the dialog starts in the folder last used; the same name again is "… (2).pdf".
NOMBRE=$(basename "$PROPUESTO" .pdf)
for esperado in "$NOMBRE.pdf" "$NOMBRE (2).pdf"; do
    guardar_con xdotool key Return
    hasta 15 test -s "$TMP/guardadas/$esperado" || falla "no se guardó «$esperado» en la carpeta de antes"
done
[ "$(compgen -G "$HOME/Documents/*.pdf" | wc -l)" -eq 1 ] || falla "se guardó otra vez en Documentos"
ULTIMO="$TMP/guardadas/$NOMBRE (2).pdf"

# Printed to a file by a second program whose files may not pass 10 KiB: a disk that fills up
# halfway. The program itself ignores the signal such a write raises, which would end it: the
# write fails instead, and is told.
kill "${PIDS[-1]}"
hasta 10 eval '! visible "Interpretación de las cartas"' || falla "el primer programa no se cerró"
( ulimit -f 10; exec "$PROGRAMA" ) &
PIDS+=($!)
PRINCIPAL=$(ventana "Vironda V 1.0") || falla "la segunda ventana principal no apareció"
read -r X Y _ _ < <(cliente "$PRINCIPAL")
elegir 1 3 6 8 12
LECTURA=$(ventana "Interpretación de las cartas") || falla "la segunda lectura no se abrió"
hasta 10 activa "$LECTURA" || falla "la segunda lectura no tiene el foco"
xdotool key ctrl+p
DIALOGO=$(ventana "Imprimir la lectura") || falla "el diálogo de imprimir no se abrió"
hasta 10 activa "$DIALOGO" || falla "el diálogo de imprimir no tiene el foco"
# With no printer, it prints to a file; Alt+F is the file's box, Alt+P prints.
IMPRESA="$TMP/guardadas/impresa.pdf"
xdotool key alt+f ctrl+a
xdotool type --delay 10 "$IMPRESA"
xdotool key alt+p
AVISO=$(ventana "Vironda") || falla "imprimir en un archivo lleno no avisó"
[ ! -e "$IMPRESA" ] || falla "quedó un PDF cortado de $(stat -c %s "$IMPRESA") bytes"
RESTOS=$(find "$TMP/guardadas" -newer "$ULTIMO" -type f)
[ -z "$RESTOS" ] || falla "quedaron archivos: $RESTOS"
xdotool key Return
hasta 10 cerrada "$AVISO" || falla "el aviso no se cerró"
visible "Interpretación de las cartas" || falla "la lectura se cerró al imprimir"
echo "guardar_x11: 1 passed, 0 failed"
