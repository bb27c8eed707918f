#!/usr/bin/env bash
# Vironda for Windows end to end, under Wine in Xvfb: the installer installs it silently for
# the user into a fresh Wine prefix, with its Start-menu entry and its entry in "Apps &
# features"; started from that entry, the program plays a whole reading with real clicks (a
# repeated card refused, the five faces on screen, "Otra tirada" and every back again), saves
# it as a PDF in the Documents folder and says there is no printer to print it on; a start-up
# failure is told in a message box; the uninstaller leaves nothing behind.
# Usage: instalador.sh INSTALLER PICTURES_DIR CATALOGUE_SOURCE
# Wine makes a prefix and starts slowly: the test has nine minutes (ctest gives it ten).
PLAZO=${PLAZO:-540}
source "$(dirname "$0")/../e2e/sesion.sh"
INSTALADOR=$(realpath "$1")
IMG=$2
CATALOGO=$3

source "$(dirname "$0")/sesion_wine.sh"

# Installed silently, for this user alone.
# Wine's errors kept: once, in a loop of the suite, the installer ended with an error here.
WINEDEBUG=err+all wine "$INSTALADOR" /S >"$TMP/instalador.log" 2>&1 || {
    estado=$?
    tail -n 30 "$TMP/instalador.log" >&2
    falla "el instalador terminó con el estado $estado"
}
CARPETA=$(compgen -G "$WINEPREFIX/drive_c/users/*/AppData/Local/Programs/Vironda") ||
    falla "no hay carpeta de Vironda en AppData\\Local\\Programs"
(cd "$CARPETA" && find . -type f | LC_ALL=C sort) >"$TMP/instalados"
# The program's folder (as in the zip) and the uninstaller.
(cat "$(dirname "$0")/carpeta.txt" && echo ./Uninstall.exe) | LC_ALL=C sort >"$TMP/esperados"
diff "$TMP/esperados" "$TMP/instalados" >&2 || falla "la carpeta instalada no tiene lo esperado"
ACCESO=$(compgen -G "$WINEPREFIX/drive_c/users/*/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/Vironda.lnk") ||
    falla "no hay acceso a Vironda en el menú Inicio"
CLAVE='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Vironda'
wine reg query "$CLAVE" >"$TMP/registro" 2>/dev/null || falla "no hay entrada en Aplicaciones"
for valor in 'DisplayName.*Vironda' 'DisplayVersion.*1\.0' 'DisplayIcon.*vironda\.exe' \
    'UninstallString.*Uninstall\.exe' 'InstallLocation.*Programs\\Vironda'; do
    grep -q -a -- "$valor" <(tr -d '\r' <"$TMP/registro") || falla "la entrada en Aplicaciones no tiene $valor"
done

# Started from its Start-menu entry.
wine start /unix "$ACCESO" >/dev/null 2>&1
PRINCIPAL=$(ventana_wine "Vironda V 1.0") || falla "la ventana principal no apareció"
read -r X Y W H < <(cliente "$PRINCIPAL")
[ "$W x $H" = "627 x 409" ] || falla "la ventana principal mide $W x $H"

source "$(dirname "$0")/../e2e/mesa.sh"

xdotool mousemove 1270 1010
comprobar dorso $TODAS
elegir 0
comprobar dorso-sel 0

# The same card again is refused in a box captioned with the program's name.
elegir 0
AVISO=$(ventana_wine "Vironda") || falla "no se rechazó la carta repetida"
xdotool key Return
hasta 10 cerrada "$AVISO" || falla "el aviso no se cerró"
comprobar dorso-sel 0
comprobar dorso 1 11 21

for s in 21 11 10 7; do elegir "$s"; done
LECTURA=$(ventana_wine "Interpretación de las cartas") || falla "la lectura no se abrió"
read -r LX LY LW LH < <(cliente "$LECTURA")
[ "$LW x $LH" = "622 x 420" ] || falla "la lectura mide $LW x $LH"

# The five faces, found by their pixels: the middle of each of the 22 face pictures is looked
# for in the reading's picture column, as the reading scrolls from top to bottom; the faces
# come out in reading order, each one once.
for n in $(seq 0 21); do
    convert "$IMG/cara-$(printf %02d "$n").jpg" -crop 60x60+10+35 +repage "$TMP/centro-$n.png"
done
# caras_en SHOT COUNT: "y number" of the first COUNT faces not yet found whose middle is in the
# reading's picture column, top to bottom.
caras_en() {
    convert "$1" -crop "90x314+$((LX + 40))+$((LY + 65))" +repage "$TMP/columna.png"
    local n salida halladas=0
    for n in $(seq 0 21); do
        [[ " ${NUMEROS[*]} " == *" $n "* ]] && continue
        salida=$(compare -metric AE -fuzz 12% -subimage-search "$TMP/columna.png" \
            "$TMP/centro-$n.png" null: 2>&1 || true)
        if [[ $salida =~ ^([0-9]+)\ @\ [0-9]+,([0-9]+)$ ]] && [ "${BASH_REMATCH[1]}" -le 40 ]; then
            echo "${BASH_REMATCH[2]} $n"
            halladas=$((halladas + 1))
            [ "$halladas" -lt "$2" ] || break
        fi
    done | sort -n
}
hasta 10 activa "$LECTURA" || falla "la lectura no tiene el foco"
NUMEROS=()
# Two faces show whole at the top, one more after a page down, two at the end.
for paso in Home:2 Next:1 End:2; do
    xdotool key "${paso%:*}"
    vistas() {
        captura "$TMP/lectura.png"
        caras_en "$TMP/lectura.png" "${paso#*:}" >"$TMP/vistas"
        [ "$(wc -l <"$TMP/vistas")" -eq "${paso#*:}" ]
    }
    hasta 30 vistas || falla "la lectura no muestra ${paso#*:} caras más tras $paso"
    while read -r _ n; do NUMEROS+=("$n"); done <"$TMP/vistas"
done
[ ${#NUMEROS[@]} -eq 5 ] || falla "la lectura muestra las caras ${NUMEROS[*]}"

# Saved as a PDF: Return in the save dialog takes the proposed name in the Documents folder.
# The PDF holds the five cards on screen, in order, each with its text for its position.
xdotool key ctrl+s
DIALOGO=$(ventana_wine "Guardar la lectura como PDF") || falla "el diálogo de guardar no se abrió"
hasta 10 activa "$DIALOGO" || falla "el diálogo de guardar no tiene el foco"
xdotool key Return
hasta 20 cerrada "$DIALOGO" || falla "el diálogo no se cerró"
hasta 20 compgen -G "$WINEPREFIX/drive_c/users/*/Documents/Lectura de tarot *.pdf" >/dev/null ||
    falla "no se guardó nada en Documentos"
PDF=$(compgen -G "$WINEPREFIX/drive_c/users/*/Documents/Lectura de tarot *.pdf")
hasta 10 pdftotext "$PDF" "$TMP/pdf.txt" || falla "pdftotext no lee $PDF"
E2E=$(cd "$(dirname "$0")/../e2e" && pwd) python3 - "$CATALOGO" "$TMP/pdf.txt" "${NUMEROS[@]}" <<'PY' ||
import os, sys
sys.path.insert(0, os.environ["E2E"])
from catalogo import leer_catalogo
catalogo = leer_catalogo(sys.argv[1])
nombres = list(catalogo)
with open(sys.argv[2], encoding="utf-8") as f:
    pdf = " ".join(f.read().split())
desde = 0
for k, numero in enumerate(map(int, sys.argv[3:])):
    nombre = nombres[numero]
    principio = " ".join(catalogo[nombre][k].split()[:6])
    desde = pdf.find(nombre, desde)
    if desde < 0 or principio not in pdf:
        sys.exit(f"el PDF no tiene «{nombre}» y «{principio}…» en la posición {k + 1}")
PY
    falla "el PDF no tiene la lectura de la pantalla"
! cerrada "$LECTURA" || falla "la lectura se cerró al guardar"

# Wine's prefix has no printer: Ctrl+P says so, from the print module, instead of nothing.
# Under Wine the X focus stays with the closed dialog's window, so the reading is activated
# as a click on it would.
timeout 10 xdotool windowactivate --sync "$LECTURA" || true
hasta 10 activa "$LECTURA" || falla "la lectura no tomó el foco tras guardar"
xdotool key ctrl+p
AVISO=$(ventana_wine "Vironda") || falla "imprimir sin impresora no dijo nada"
timeout 10 xdotool windowactivate --sync "$AVISO" key Return || true
hasta 10 cerrada "$AVISO" || falla "el aviso de que no hay impresora no se cerró"

# "Otra tirada": the reading closes and every card is face down again.
clic $((LX + 248 + 56)) $((LY + 379 + 8 + 12))
hasta 10 cerrada "$LECTURA" || falla "la lectura no se cerró"
comprobar dorso $TODAS
xdotool key alt+F4
hasta 20 cerrada "$PRINCIPAL" || falla "el programa no se cerró"

# A start-up failure is told in a message box, and the program ends with status 1. (Wine hands
# WINEQT_* to Windows programs as QT_*.)
WINEQT_QPA_PLATFORM=nonexistent wine "$CARPETA/vironda.exe" >/dev/null 2>&1 &
FALLIDO=$!
# Qt's own box first, in English, then the program's, in Spanish; both titled with its name.
for caja in Qt Vironda; do
    AVISO=$(ventana_wine "Vironda") || falla "no hay aviso de $caja de que no pudo arrancar"
    timeout 10 xdotool windowactivate --sync "$AVISO" key Return || true
    hasta 20 cerrada "$AVISO" || falla "el aviso de $caja no se cerró con Intro"
done
hasta 20 eval '! kill -0 "$FALLIDO" 2>/dev/null' || falla "el arranque fallido no terminó"
wait "$FALLIDO" && falla "el arranque fallido terminó bien" || [ $? -eq 1 ] ||
    falla "el arranque fallido no terminó con 1"

# Uninstalled silently: the folder, the Start-menu entry and the registry entry are gone.
wine "$CARPETA/Uninstall.exe" /S || falla "el desinstalador terminó con error"
hasta 60 eval '[ ! -e "$CARPETA" ]' || falla "queda $(cd "$CARPETA" && find . | tr '\n' ' ')"
[ ! -e "$ACCESO" ] || falla "queda el acceso del menú Inicio"
! wine reg query "$CLAVE" >/dev/null 2>&1 || falla "queda la entrada en Aplicaciones"
echo "instalador: 1 passed, 0 failed"
