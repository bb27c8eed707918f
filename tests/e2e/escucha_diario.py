"""The journal as a blind user hears it through Orca: Ctrl+H opens it on the newest entry, read
whole with its place in the list ("1 de 3"), its date in words, its question, its five cards in
position order and its notes, each once; Down and Up read the next and the one before; Tab
reads its notes in their pane, Shift+Tab the entry again; a search that finds nothing says
so; Down from a search that finds one goes to it and reads it; F2 opens "Editar la lectura", its question read once and whole, and
keeping it is confirmed aloud; Escape goes back to the main window.

Usage: escucha_diario.py ORCA_LOG CATALOGUE_SOURCE
       escucha_diario.py --entradas   (the readings to keep beforehand, for llenar_diario)
"""

import subprocess
import sys
import time

from escucha_orca import INSTRUCCION, TITULO, Oido, carta, fallar, tecla

DIARIO = "Diario de lecturas"
EDITAR = "Editar la lectura"
CAMBIADA = "Cambios guardados en el diario"
TITULOS = ("A Favor", "En Contra", "Juicio", "Sentencia", "Síntesis")
MESES = ("enero", "febrero", "marzo", "abril", "mayo", "junio", "julio", "agosto",
         "septiembre", "octubre", "noviembre", "diciembre")
NOMBRES = {3: "IV - El Emperador", 4: "V - El Sumo Sacerdote", 5: "VI - Los Enamorados",
           6: "VII - El Carro", 21: "El Loco", 16: "XVII - La Estrella", 15: "XVI - La Torre",
           0: "I - El Mago", 1: "II - La Sacerdotisa", 2: "III - La Emperatriz",
           8: "IX - El Hermitaño"}
# Newest first, as the journal lists them: date, question, notes, cards.
ENTRADAS = (
    (1797576240, "¿Volverá?", "Una canción que no se olvida", (3, 4, 5, 6, 21)),
    (1797400000, "Trabajo nuevo", "", (16, 15, 0, 1, 2)),
    (1797300000, "", "", (8, 0, 1, 2, 3)),
)


def fecha(segundos):
    t = time.localtime(segundos)
    return f"{t.tm_mday} de {MESES[t.tm_mon - 1]} de {t.tm_year}, {t.tm_hour:02d}:{t.tm_min:02d}"


def texto(n, lugar=None, de=len(ENTRADAS)):
    """What the journal says of its entry n (0 the newest), at `lugar` (0 first) of `de`."""
    segundos, pregunta, notas, cartas = ENTRADAS[n]
    lugar = n if lugar is None else lugar
    partes = [f"{lugar + 1} de {de}.", fecha(segundos) + ".",
              pregunta if pregunta.endswith("?") else (pregunta or "Sin pregunta") + "."]
    partes += [f"{t}: {NOMBRES[c]}." for t, c in zip(TITULOS, cartas)]
    if notas:
        partes.append(f"Notas: {notas}.")
    return " ".join(partes)


def oir_entrada(oido, que, n, lugar=None, de=len(ENTRADAS)):
    """Entry n read whole, once, and nothing of it before."""
    esperado = texto(n, lugar, de)
    (dicho,) = oido.esperar(que, esperado)
    pregunta = ENTRADAS[n][1] or "Sin pregunta"
    if any(pregunta in d for d in oido.antes) or dicho.count(esperado) != 1:
        fallar(f"la entrada {n + 1} se dice más de una vez: {oido.antes + [dicho]}")
    return dicho


def teclear(oido, letras):
    oido.marcar()
    subprocess.run(["xdotool", "type", "--delay", "80", letras], check=True)


def main():
    if sys.argv[1:] == ["--entradas"]:
        for segundos, pregunta, notas, cartas in ENTRADAS:
            print(segundos, pregunta, notas, ",".join(map(str, cartas)), sep="\n")
        return
    if len(sys.argv) != 3:
        fallar("uso: escucha_diario.py LOG_DE_ORCA CATALOGO")
    oido = Oido(sys.argv[1])
    oido.esperar("la ventana principal", TITULO, INSTRUCCION, carta(1, False))

    tecla(oido, "ctrl+h")
    oido.esperar("la ventana del diario", lambda d: d.startswith(DIARIO))
    oir_entrada(oido, "la lectura más nueva al abrirse el diario", 0)
    tecla(oido, "Down")
    oir_entrada(oido, "la segunda lectura con la flecha abajo", 1)
    tecla(oido, "Up")
    oir_entrada(oido, "la primera otra vez", 0)
    # Tab: its notes whole, in their pane; Shift+Tab: the entry again.
    tecla(oido, "Tab")
    oido.esperar("las notas de la lectura", "Notas", ENTRADAS[0][2])
    tecla(oido, "shift+Tab")
    oir_entrada(oido, "la lectura al volver con Mayúsculas+Tab", 0)
    tecla(oido, "Down")
    oir_entrada(oido, "la segunda lectura", 1)

    tecla(oido, "ctrl+f")
    oido.esperar("el campo de búsqueda", "Buscar")
    teclear(oido, "zzz")
    oido.esperar("que la búsqueda no encontró nada", "Ninguna lectura guardada tiene «zzz»")
    tecla(oido, "ctrl+a")
    teclear(oido, "trabajo")
    oido.esperar("lo que encontró la búsqueda", "Encontrada 1 lectura")
    # Typed, the search is heard only for what it found; Down reaches the entry.
    for d in oido.antes + oido.tramo:
        if "Trabajo nuevo" in d:
            fallar(f"la lectura encontrada se oye antes de llegar a ella: «{d}»")
    tecla(oido, "Down")
    oir_entrada(oido, "la lectura encontrada", 1, 0, 1)

    # The edit dialog, its question field read once, with the question in it.
    tecla(oido, "F2")
    oido.esperar("el diálogo de editar y su pregunta", lambda d: d.startswith(EDITAR),
                 "Tu pregunta")
    time.sleep(1)  # anything Orca might add, such as the question again, said by now
    oido.desde -= 1
    oido.esperar("la pregunta en su campo", "Tu pregunta")
    dicho = " ".join(oido.dichos()[oido.desde - 1 :])
    if dicho.count("Trabajo nuevo") != 1 or "seleccionado" in dicho:
        fallar(f"la pregunta no se lee una vez, entera: «{dicho}»")
    # Kept as it is, the change is confirmed aloud, once the journal is back.
    tecla(oido, "Return")
    oido.esperar("la lectura, de vuelta del diálogo, y la confirmación", texto(1, 0, 1),
                 CAMBIADA)
    tecla(oido, "Escape")
    oido.esperar("la ventana principal tras cerrar el diario", TITULO)
    print("escucha_diario: 1 passed, 0 failed")


if __name__ == "__main__":
    main()
