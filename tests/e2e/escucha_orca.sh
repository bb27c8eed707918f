#!/usr/bin/env bash
# A whole game as a blind user hears it. Orca, the desktop's screen reader, runs
# in Spanish with speech on but no speech server, so it makes no sound and logs
# every utterance; the program is driven by the keyboard alone, and
# escucha_orca.py checks what Orca said, in order.
# The settings in orca-prefs/ are Orca's own defaults but for two: no speech
# server (it would wait for speech-dispatcher) and no braille; and
# orca-customizations.py writes the log line by line.
# Usage: escucha_orca.sh PROGRAM CATALOGUE_SOURCE [CHECK [FILLER]]
#   CHECK: the script that drives the program and checks what Orca said, escucha_orca.py unless
#   given (escucha_baraja.py for "La baraja", escucha_diario.py for the journal,
#   escucha_anotar.py for "Anotar una tirada").
#   FILLER: llenar_diario, to keep in the program's journal the readings that CHECK lists
#   (`CHECK --entradas`) before it starts.
set -euo pipefail

source "$(dirname "$0")/bus.sh"

AQUI=$(cd "$(dirname "$0")" && pwd)
source "$AQUI/sesion.sh"
PROGRAMA=$1
CATALOGO=$2
ESCUCHA=${3:-escucha_orca.py}
LLENAR=${4:-}

# Orca will not start while another Orca of the same user runs. Two runs of this test take
# turns (the lock goes with the last process that inherited it, Orca included), and a
# screen reader of the user's own leaves the test skipped.
exec 9>"${TMPDIR:-/tmp}/vironda-orca-$(id -u).lock"
flock -w 150 9 || falla "otra prueba con Orca no terminó a tiempo"
SECONDS=0 # the waits that follow count from here
if pgrep -u "$(id -u)" -x orca >/dev/null; then
    echo "Orca ya está en marcha para este usuario; la prueba necesita uno propio." >&2
    exit 77
fi

# New windows are not given the focus: the program's window is activated only once its
# accessibility bridge is on the bus, so that Orca hears the activation (made before, it is
# lost, and Orca says nothing of the window).
OPENBOX_RC=$TMP/openbox.xml
sed 's|<focusNew>yes</focusNew>|<focusNew>no</focusNew>|' /etc/xdg/openbox/rc.xml >"$OPENBOX_RC"
grep -q '<focusNew>no</focusNew>' "$OPENBOX_RC" || falla "no se pudo configurar openbox"
iniciar_x
# Orca writes into its settings folder: it gets a copy.
cp -r "$AQUI/orca-prefs" "$TMP/orca"
LOG=$TMP/orca.log
LANGUAGE=es orca -u "$TMP/orca" --debug-file "$LOG" >"$TMP/orca.out" 2>&1 &
ORCA_PID=$!
PIDS+=("$ORCA_PID")
# Orca is ready, or gone.
orca_arrancada() {
    local log
    log=$(cat "$LOG" 2>/dev/null) || true
    [[ $log == *"ORCA: Starting registry"* ]]
}
orca_lista_o_muerta() { orca_arrancada || ! kill -0 "$ORCA_PID" 2>/dev/null; }
hasta 30 orca_lista_o_muerta
orca_arrancada || {
    cat "$TMP/orca.out" >&2
    falla "Orca no arrancó"
}
# Orca listens when the registry has its listeners for windows and focus.
listo() { /usr/bin/python3 "$AQUI/listo_en_el_bus.py" "$@"; }
hasta 30 listo oyente Window:Activate: Object:StateChanged:Focused ||
    falla "Orca arrancó, pero no escucha las ventanas ni el foco"
SECONDS=0 # the program's deadlines count from Orca listening

# A home of its own: the reading is saved there, and so are the save dialog's settings.
CASA=$TMP/casa
mkdir -p "$CASA"
if [ -n "$LLENAR" ]; then
    mapfile -t ENTRADAS < <(/usr/bin/python3 "$AQUI/$ESCUCHA" --entradas)
    "$LLENAR" "$CASA/.local/share/vironda/diario.sqlite" "${ENTRADAS[@]}" ||
        falla "no se pudo llenar el diario"
fi
HOME=$CASA XDG_CONFIG_HOME=$CASA/.config XDG_DATA_HOME=$CASA/.local/share "$PROGRAMA" &
PROGRAMA_PID=$!
PIDS+=("$PROGRAMA_PID")
PRINCIPAL=$(ventana "Vironda V 1.0") || falla "la ventana principal no apareció"
hasta 30 listo ventana "Vironda V 1.0" ||
    falla "la ventana principal no llegó al bus de accesibilidad"
xdotool windowactivate --sync "$PRINCIPAL"

estado=0
timeout 120 /usr/bin/python3 "$AQUI/$ESCUCHA" "$LOG" "$CATALOGO" || estado=$?
kill -0 "$PROGRAMA_PID" 2>/dev/null || falla "el programa terminó durante la prueba"
kill "$PROGRAMA_PID"
wait "$PROGRAMA_PID" 2>/dev/null || true
[ "$estado" -eq 0 ] || falla "lo que dijo Orca no es lo esperado (código $estado)"
