"""A whole game by keyboard alone, checked against what Orca says, in order:
the title and the instruction at start, and the banner by what it does, not by
its address; each card as it is reached, with its row and whether it is picked;
a confirmation at each pick and the refusal of a repeated one, and once the
refusal is dismissed, the card alone; at the reading, its instruction as a
sentence of its own, then the five headings, each followed by its card's name
and text as the catalogue has them, with no card named twice; a copy and a save
as PDF each confirmed aloud, the save once its dialog has closed; each item
again as Tab reaches it, with no role word after it; after "Otra tirada", the
window again, on the first card, face down.

Usage: escucha_orca.py ORCA_LOG CATALOGUE_SOURCE
"""

import re
import subprocess
import sys
import time

from catalogo import leer_catalogo

TITULO = "Vironda V 1.0"
INSTRUCCION = "Selecciona cinco cartas mientras piensas en la pregunta a consultar"
REPETIDA = "La carta ya se ha seleccionado, por favor elige otra"
BANNER = "Visita nuestra web"
WEB = "Abre en el navegador nuestra página web"  # the banner's description
LECTURA = "Interpretación de las cartas"
LECTURA_INSTRUCCION = "Baja con el barra de desplazamiento para ver toda la lectura de cartas"
AREA = "Lectura de cartas"  # the scrolled area, focused when the reading opens
COPIADA = "Lectura copiada en el portapapeles"
GUARDAR = "Guardar la lectura como PDF"  # the save dialog
GUARDADA = "Lectura guardada como PDF"
TITULOS = ("A Favor:", "En Contra:", "Juicio:", "Sentencia:", "Síntesis:")
ESPERA = 20  # seconds for Orca to say what follows a key

# One utterance in Orca's debug log; a long one spans several lines.
_DICHO = re.compile(r"SPEECH OUTPUT: '(.*?)' ?(?:\{[^\n]*\})?$", re.S | re.M)


def fallar(mensaje):
    print("FALLO: " + mensaje, file=sys.stderr)
    print("escucha_orca: 0 passed, 1 failed")
    sys.exit(1)


class Oido:
    """What Orca has said, read from its log; esperar() looks only at what was
    said after the last marcar()."""

    def __init__(self, ruta):
        self.ruta = ruta
        self.desde = 0

    def dichos(self):
        with open(self.ruta, encoding="utf-8", errors="replace") as f:
            texto = f.read()
        texto = texto[: texto.rfind("\n") + 1]  # a line being written is not said yet
        return [" ".join(m.group(1).split()) for m in _DICHO.finditer(texto)]

    def marcar(self):
        self.desde = len(self.dichos())

    def esperar(self, que, *patrones):
        """Waits until the utterances since the mark hold, in this order, one
        matching each pattern (a string it contains, or a predicate). Returns
        those utterances, keeps in `tramo` all that was said from the first to
        the last and in `antes` what came between the mark and the first, and
        moves the mark past the last."""
        limite = time.monotonic() + ESPERA
        while True:
            dichos = self.dichos()
            nuevos = dichos[self.desde :]
            hallados, i, primero = [], 0, None
            for p in patrones:
                while i < len(nuevos) and not (p(nuevos[i]) if callable(p) else p in nuevos[i]):
                    i += 1
                if i == len(nuevos):
                    break
                hallados.append(nuevos[i])
                primero = i if primero is None else primero
                i += 1
            if len(hallados) == len(patrones):
                self.antes = nuevos[:primero]
                self.tramo = nuevos[primero:i]
                self.desde += i
                return hallados
            if time.monotonic() > limite:
                oido = "\n  ".join(nuevos) or "(nada)"
                fallar(f"esperando {que}, {ESPERA} s; Orca dijo:\n  {oido}")
            time.sleep(0.05)


def tecla(oido, nombre):
    oido.marcar()
    subprocess.run(["xdotool", "key", nombre], check=True)


def carta(n, elegida):
    """The card Orca names as reached: its number and row, picked or not."""
    fila = "superior" if n <= 11 else "inferior"
    nombre = f"Carta {n} de 22, fila {fila}" + (", seleccionada" if elegida else "")
    estado = " marcada" if elegida else " no marcada"

    def es(dicho):
        return dicho.startswith(nombre + " ") and estado in dicho

    return es


def marcada(dicho):
    return dicho == "marcada"


def leer_lectura(lectura, catalogo):
    """The five positions as read when the reading opens, from its title on:
    [(name, item)].
    Each heading is followed by one card's name and its text for that position,
    in position order, and no card name is said twice."""
    elementos = []
    resto = lectura
    for k, titulo in enumerate(TITULOS):
        posibles = [
            (n, f"{titulo} {n}. {textos[k]}")
            for n, textos in catalogo.items()
            if f"{titulo} {n}. {textos[k]}" in resto
        ]
        if len(posibles) != 1:
            fallar(f"«{titulo}» no va seguido de un nombre y su texto: «{resto}»")
        nombre, elemento = posibles[0]
        elementos.append((nombre, elemento))
        resto = resto[resto.index(elemento) + len(elemento) :]
    # Names said, with the texts taken out: a text may one day name a card.
    sin_textos = lectura
    for k, (nombre, _) in enumerate(elementos):
        sin_textos = sin_textos.replace(catalogo[nombre][k], "", 1)
    for nombre, _ in elementos:
        veces = len(re.findall(r"(?<![IVXL])" + re.escape(nombre), sin_textos))
        if veces != 1:
            fallar(f"«{nombre}» se dice {veces} veces al abrirse la lectura")
    return elementos


def main():
    if len(sys.argv) != 3:
        fallar("uso: escucha_orca.py LOG_DE_ORCA CATALOGO")
    try:
        catalogo = leer_catalogo(sys.argv[2])
    except ValueError as e:
        fallar(str(e))
    oido = Oido(sys.argv[1])

    # The window opens: its title, the instruction, then the focused control, the banner,
    # said by what it does.
    oido.esperar("el título y la instrucción", TITULO, INSTRUCCION, BANNER, WEB)
    if any("://" in d for d in oido.tramo):
        fallar(f"Orca lee una dirección web al empezar: {oido.tramo}")

    # Four picks over both rows, each confirmed as it is made.
    for teclas, n in (("Tab", 1), ("Right", 2), ("Down", 13), ("End", 22)):
        tecla(oido, teclas)
        oido.esperar(f"la carta {n} al llegar a ella", carta(n, False))
        tecla(oido, "space")
        oido.esperar(f"la confirmación de la carta {n}", marcada)

    # A card picked twice: already picked when reached, then refused.
    tecla(oido, "Home")
    oido.esperar("la carta 1, ya elegida", carta(1, True))
    tecla(oido, "space")
    oido.esperar("el rechazo de la carta repetida", REPETIDA)
    # Once dismissed, the card alone: neither the instruction nor the window again. (Orca
    # may still name the window alone as the card's context: it forgets its last focus,
    # the box's button, only within a second of a key.)
    tecla(oido, "Return")
    oido.esperar("la vuelta a la carta 1 tras el aviso", carta(1, True))
    for d in oido.antes:
        if INSTRUCCION in d or (d.startswith(TITULO) and d.rstrip(".") != TITULO):
            fallar(f"tras el aviso, antes de la carta, Orca dice «{d}»")

    # The fifth pick opens the reading: its title and the five positions in order.
    for teclas, n, elegida in (("Right", 2, True), ("Right", 3, False)):
        tecla(oido, teclas)
        oido.esperar(f"la carta {n}", carta(n, elegida))
    tecla(oido, "space")
    oido.esperar(
        "la confirmación de la carta 3 y la lectura al abrirse",
        marcada,
        lambda d: d.startswith(LECTURA),
        AREA,
    )
    leido = " ".join(oido.tramo[1:-1])
    if f"{LECTURA_INSTRUCCION}. {TITULOS[0]}" not in leido:
        fallar(f"la instrucción no acaba en un punto antes de «{TITULOS[0]}»: «{leido}»")
    elementos = leer_lectura(leido, catalogo)

    # Copying and saving are confirmed aloud; the save once its dialog has closed and the
    # reading is back, over which it would be lost.
    tecla(oido, "ctrl+c")
    oido.esperar("la confirmación de la copia", COPIADA)
    tecla(oido, "ctrl+s")
    oido.esperar("el diálogo de guardar", GUARDAR)
    tecla(oido, "Return")
    oido.esperar("la lectura de vuelta, y después la confirmación del PDF guardado", AREA, GUARDADA)

    # Tab reaches each position, read as one, with no role word after it.
    for nombre, elemento in elementos:
        tecla(oido, "Tab")
        (dicho,) = oido.esperar(
            f"«{elemento[:40]}…» al llegar con Tab", lambda d: d.startswith(elemento)
        )
        if dicho[len(elemento) :].strip(" ."):
            fallar(f"tras «{elemento[:40]}…» Orca añade «{dicho[len(elemento):].strip()}»")
    tecla(oido, "Tab")
    oido.esperar("el botón «Otra tirada»", "Otra tirada")

    # After the reading: the window again, on the first card, face down.
    tecla(oido, "Return")
    oido.esperar("la ventana principal tras la lectura", TITULO, INSTRUCCION, carta(1, False))
    print("lectura: " + ", ".join(n for n, _ in elementos))
    print("escucha_orca: 1 passed, 0 failed")


if __name__ == "__main__":
    main()
