#!/usr/bin/env bash
# Vironda for Windows end to end, under Wine in Xvfb. An earlier version (this one rebuilt as
# 0.9, with a file this one dropped) is installed silently for the user into a fresh Wine
# prefix; while it runs, neither this installer nor its uninstaller changes anything, and both
# end with an error; closed, this version installs over it and leaves exactly its own files,
# with its Start-menu entry and its entry in "Apps & features". Started from that entry, the
# program plays a whole reading with real clicks (a repeated card refused, the five faces on
# screen, "Otra tirada" and every back again), saves it as a PDF in the Documents folder, says
# there is no printer to print it on, and keeps it in the journal under AppData\Local; a
# start-up failure is told in a message box; the uninstaller leaves nothing behind but the
# journal, and no temporary folder is left either.
# Usage: instalador.sh INSTALLER PICTURES_DIR CATALOGUE_SOURCE CPACK CPACK_CONFIG
# Wine makes a prefix and starts slowly, and the earlier version is packed here: the test has
# fourteen minutes (ctest gives it fifteen).
PLAZO=${PLAZO:-840}
source "$(dirname "$0")/../e2e/sesion.sh"
INSTALADOR=$(realpath "$1")
IMG=$2
CATALOGO=$3
CPACK=$4
CONFIG=$(realpath "$5")

# The earlier version, packed while Wine makes its prefix: the same build under another
# version, with a plugin this one does not ship. Quickly compressed: it is thrown away.
ANTIGUA=$TMP/antigua
mkdir -p "$ANTIGUA/extra/imageformats"
echo "Un archivo de la versión anterior" >"$ANTIGUA/extra/imageformats/qjpeg.dll"
(cd "$ANTIGUA" && "$CPACK" -G NSIS --config "$CONFIG" -B "$ANTIGUA" \
    -D CPACK_PACKAGE_VERSION=0.9 -D CPACK_PACKAGE_VERSION_MAJOR=0 -D CPACK_PACKAGE_VERSION_MINOR=9 \
    -D CPACK_PACKAGE_FILE_NAME=Vironda-0.9-win64 -D CPACK_NSIS_COMPRESSOR=zlib \
    -D "CPACK_INSTALLED_DIRECTORIES=$ANTIGUA/extra;.") >"$ANTIGUA.log" 2>&1 &
EMPAQUETADO=$!

source "$(dirname "$0")/sesion_wine.sh"

# The user's %TEMP%, where NSIS unpacks its plugins and the uninstaller copies itself.
TEMPORAL=$(winepath -u "$(wine cmd /c echo %TEMP% 2>/dev/null | tr -d '\r')" 2>/dev/null)
[ -d "$TEMPORAL" ] || falla "Wine no tiene carpeta temporal ($TEMPORAL)"
ls -A "$TEMPORAL" >"$TMP/temporal-antes"
CLAVE='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Vironda'
# en_aplicaciones VALUE...: the entry in "Apps & features" has each of them (regular expressions).
en_aplicaciones() {
    wine reg query "$CLAVE" >"$TMP/registro" 2>/dev/null || falla "no hay entrada en Aplicaciones"
    local valor
    for valor in "$@"; do
        grep -q -a -- "$valor" <(tr -d '\r' <"$TMP/registro") || falla "la entrada en Aplicaciones no tiene $valor"
    done
}
# archivos: the files of the program's folder, and any empty folder left in it.
archivos() { (cd "$CARPETA" && find . -type f && find . -mindepth 1 -type d -empty) | LC_ALL=C sort; }
# instalar INSTALLER: installs silently, for this user alone; Wine's errors kept, and shown on
# failure: once, in a loop of the suite, the installer ended with an error here.
instalar() {
    local estado=0
    WINEDEBUG=err+all wine "$1" /S >"$TMP/instalador.log" 2>&1 || estado=$?
    if [ "$estado" -ne 0 ]; then
        tail -n 30 "$TMP/instalador.log" >&2
        falla "el instalador $(basename "$1") terminó con el estado $estado"
    fi
}

wait "$EMPAQUETADO" || { tail -n 30 "$ANTIGUA.log" >&2; falla "cpack no empaquetó la versión 0.9"; }
instalar "$ANTIGUA/Vironda-0.9-win64.exe"
CARPETA=$(compgen -G "$WINEPREFIX/drive_c/users/*/AppData/Local/Programs/Vironda") ||
    falla "no hay carpeta de Vironda en AppData\\Local\\Programs"
archivos >"$TMP/antiguos"
grep -qx './imageformats/qjpeg.dll' "$TMP/antiguos" || falla "la versión 0.9 no instaló su archivo de más"
en_aplicaciones 'DisplayVersion.*0\.9'

# While the earlier version runs, installing and uninstalling change nothing and end with 2.
(cd "$CARPETA" && exec wine vironda.exe) >/dev/null 2>&1 &
ABIERTO=$!
PRINCIPAL=$(ventana_wine "Vironda V 1.0") || falla "la versión 0.9 no se abrió"
estado=0
WINEDEBUG=err+all wine "$INSTALADOR" /S >"$TMP/instalador.log" 2>&1 || estado=$?
[ "$estado" -eq 2 ] || falla "el instalador, con Vironda abierto, terminó con el estado $estado"
# The uninstaller run in place (_?=) waits, and tells how it went.
estado=0
wine "$CARPETA/Desinstalar Vironda.exe" /S "_?=$(winepath -w "$CARPETA")" >/dev/null 2>&1 || estado=$?
[ "$estado" -eq 2 ] || falla "el desinstalador, con Vironda abierto, terminó con el estado $estado"
archivos >"$TMP/ahora"
diff "$TMP/antiguos" "$TMP/ahora" >&2 || falla "con Vironda abierto, la carpeta cambió"
en_aplicaciones 'DisplayVersion.*0\.9'
timeout 10 xdotool windowactivate --sync "$PRINCIPAL" key alt+F4 || true
hasta 20 cerrada "$PRINCIPAL" || falla "la versión 0.9 no se cerró"
wait "$ABIERTO" || true

# Closed, this version goes over it: exactly the program's folder (as in the zip) and the
# uninstaller are left.
instalar "$INSTALADOR"
archivos >"$TMP/instalados"
(cat "$(dirname "$0")/carpeta.txt" && echo "./Desinstalar Vironda.exe") | LC_ALL=C sort >"$TMP/esperados"
diff "$TMP/esperados" "$TMP/instalados" >&2 || falla "la carpeta instalada no tiene lo esperado"
ACCESO=$(compgen -G "$WINEPREFIX/drive_c/users/*/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/Vironda.lnk") ||
    falla "no hay acceso a Vironda en el menú Inicio"
en_aplicaciones 'DisplayName.*Vironda' 'DisplayVersion.*1\.0' 'DisplayIcon.*vironda\.exe' \
    'UninstallString.*Desinstalar Vironda\.exe' 'InstallLocation.*Programs\\Vironda' \
    'Publisher.*Los desarrolladores de Vironda'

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

# Kept in the journal with a question: Ctrl+D, the question typed on the Spanish keyboard,
# Enter.
PREGUNTA="¿Cambio de trabajo este año?"
timeout 10 xdotool windowactivate --sync "$LECTURA" || true
hasta 10 activa "$LECTURA" || falla "la lectura no tomó el foco tras imprimir"
xdotool key ctrl+d
GUARDAR=$(ventana_wine "Guardar en el diario") || falla "Ctrl+D no abrió «Guardar en el diario»"
hasta 10 activa "$GUARDAR" || falla "«Guardar en el diario» no tiene el foco"
xdotool type --delay 60 "$PREGUNTA"
xdotool key Return
hasta 20 cerrada "$GUARDAR" || falla "«Guardar en el diario» no se cerró con Intro"

# "Otra tirada": the reading closes and every card is face down again.
clic $((LX + 248 + 56)) $((LY + 379 + 8 + 12))
hasta 10 cerrada "$LECTURA" || falla "la lectura no se cerró"
comprobar dorso $TODAS
xdotool key alt+F4
hasta 20 cerrada "$PRINCIPAL" || falla "el programa no se cerró"

# The journal is the user's, under AppData\Local, and holds the question as typed.
DIARIO=$(compgen -G "$WINEPREFIX/drive_c/users/*/AppData/Local/Vironda/diario.sqlite") ||
    falla "no hay diario en AppData\\Local\\Vironda"
# pregunta_guardada: the journal holds the reading with its question (read once the program,
# and with it SQLite's log, is gone).
pregunta_guardada() {
    local guardadas
    guardadas=$(sqlite3 -readonly "$DIARIO" 'SELECT pregunta FROM lecturas' 2>&1) || return 1
    [ "$guardadas" = "$PREGUNTA" ]
}
hasta 20 pregunta_guardada || falla "el diario tiene «$(sqlite3 -readonly "$DIARIO" 'SELECT pregunta FROM lecturas' 2>&1)»"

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

# Uninstalled silently: the folder, the Start-menu entry and the registry entry are gone; the
# journal stays, with its reading; and no temporary folder is left behind. The uninstaller
# goes on in a copy of itself in %TEMP%, and is done once that copy is gone.
sin_temporales() {
    ls -A "$TEMPORAL" >"$TMP/temporal-despues"
    cmp -s "$TMP/temporal-antes" "$TMP/temporal-despues"
}
wine "$CARPETA/Desinstalar Vironda.exe" /S || falla "el desinstalador terminó con error"
hasta 60 sin_temporales || falla "quedan en Temp: $(diff "$TMP/temporal-antes" "$TMP/temporal-despues" | grep '^>' | xargs)"
[ ! -e "$CARPETA" ] || falla "queda $(cd "$CARPETA" && find . | tr '\n' ' ')"
[ ! -e "$ACCESO" ] || falla "queda el acceso del menú Inicio"
! wine reg query "$CLAVE" >/dev/null 2>&1 || falla "queda la entrada en Aplicaciones"
pregunta_guardada || falla "desinstalar se llevó el diario"
echo "instalador: 1 passed, 0 failed"
