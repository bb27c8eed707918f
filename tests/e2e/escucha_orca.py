"""A whole game by keyboard alone, checked against what Orca says, in order:
the title and the instruction at start, then the first card, focused; the
banner a Shift+Tab away, by what it does, not by its address; each card as it
is reached, with its row and whether it is picked, in one word; at each pick
that word and how many are picked, and the refusal of a repeated one, and once
the refusal is dismissed, the card alone; at the reading, its instruction as a
sentence of its own, then the five headings, each followed by its card's name
and text as the catalogue has them, with no card named twice; a copy, a save
as PDF and a keep in the journal each confirmed aloud, alone, the save and the
keep once their dialog has closed; each item again as Tab reaches it, with no
role word after it, and no stop with nothing to say; after "Otra tirada", the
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
AREA = "Lectura de cartas"  # the scrolled area's name: never a stop of its own
OTRA = "Otra tirada"  # the button, focused once the reading has been read
COPIADA = "Lectura copiada en el portapapeles"
GUARDAR = "Guardar la lectura como PDF"  # the save dialog
GUARDADA = "Lectura guardada como PDF"
CAMPO_GUARDAR = "[text | Nombre de fichero:]"  # the save dialog's focused field, as Orca logs it
DIARIO = "Guardar en el diario"  # the journal's dialog
EN_DIARIO = "Lectura guardada en el diario"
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
        self.desde_registro = 0

    def registro(self):
        with open(self.ruta, encoding="utf-8", errors="replace") as f:
            texto = f.read()
        return texto[: texto.rfind("\n") + 1]  # a line being written is not said yet

    def dichos(self):
        texto = self.registro()
        # A key's echo keeps the space Orca ends it with.
        return [
            " ".join(m.group(1).split()) + (" " if m.group(1).endswith(" ") else "")
            for m in _DICHO.finditer(texto)
        ]

    def marcar(self):
        self.desde = len(self.dichos())
        self.desde_registro = len(self.registro())

    def esperar_foco(self, que, objeto):
        """Waits until Orca, since the mark, has handled the focus event of `objeto`
        (as its log names it) to its end: all it says of that focus is said. Orca
        can lag seconds behind the program: a key pressed before may close the
        window first, and the focus then be read over what follows."""
        limite = time.monotonic() + ESPERA
        while True:
            texto = self.registro()[self.desde_registro :]
            i = texto.find(f"Dequeued focus: {objeto}")
            if i >= 0 and "^^^^^ PROCESS OBJECT EVENT focus: ^^^^^" in texto[i:]:
                return
            if time.monotonic() > limite:
                fallar(f"esperando {que}, {ESPERA} s: Orca no atendió el foco de {objeto}")
            time.sleep(0.05)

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
    """The card Orca names as reached: its number and row, then picked or not, in
    Orca's one word for it."""
    fila = "superior" if n <= 11 else "inferior"
    nombre = f"Carta {n} de 22, fila {fila} "
    estado = " marcada" if elegida else " no marcada"

    def es(dicho):
        return dicho.startswith(nombre) and estado in dicho and "seleccionad" not in dicho

    return es


def marcada(dicho):
    return dicho == "marcada"


def cuenta(k):
    """How many cards are picked, said after a pick."""
    return lambda dicho: dicho.rstrip(".").endswith(f" {k} de 5")


def solo(oido, que, aviso):
    """The confirmation `aviso`, with nothing else in its utterance; returns what
    was said before it since the mark, but for the keys' echoes."""
    (dicho,) = oido.esperar(que, aviso)
    if dicho.rstrip(".") != f"notificación {aviso}":
        fallar(f"la confirmación se dice «{dicho}»")
    ruido = [d for d in oido.antes if not d.endswith(" ")]  # key echoes end in a space
    return ruido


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

    # The window opens: its title, the instruction, then the focused control, the first card.
    oido.esperar(
        "el título, la instrucción y la primera carta", TITULO, INSTRUCCION, carta(1, False)
    )
    # The banner is a Shift+Tab away, said by what it does.
    tecla(oido, "shift+Tab")
    oido.esperar("el enlace de la cabecera", BANNER, WEB)
    if any("://" in d for d in oido.tramo):
        fallar(f"Orca lee una dirección web: {oido.tramo}")
    tecla(oido, "Tab")
    oido.esperar("la carta 1 tras la cabecera", carta(1, False))

    # Four picks over both rows, each confirmed as it is made, with how many are picked.
    for k, (teclas, n) in enumerate(((None, 1), ("Right", 2), ("Down", 13), ("End", 22)), 1):
        if teclas:
            tecla(oido, teclas)
            oido.esperar(f"la carta {n} al llegar a ella", carta(n, False))
        tecla(oido, "space")
        oido.esperar(f"la confirmación de la carta {n}, la {k}.ª de 5", marcada, cuenta(k))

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

    # The fifth pick opens the reading: its title and the five positions in order, then the
    # button, focused.
    for teclas, n, elegida in (("Right", 2, True), ("Right", 3, False)):
        tecla(oido, teclas)
        oido.esperar(f"la carta {n}", carta(n, elegida))
    tecla(oido, "space")
    oido.esperar(
        "la confirmación de la carta 3 y la lectura al abrirse",
        marcada,
        lambda d: d.startswith(LECTURA),
        OTRA,
    )
    leido = " ".join(oido.tramo[1:-1])
    if f"{LECTURA_INSTRUCCION}. {TITULOS[0]}" not in leido:
        fallar(f"la instrucción no acaba en un punto antes de «{TITULOS[0]}»: «{leido}»")
    elementos = leer_lectura(leido, catalogo)

    # A copy is confirmed alone, right after the key.
    tecla(oido, "ctrl+c")
    ruido = solo(oido, "la confirmación de la copia", COPIADA)
    if ruido:
        fallar(f"antes de la confirmación de la copia, Orca dice {ruido}")
    # A save and a keep once their dialog has closed and the reading is back, over which they
    # would be lost; the reading is named once, on its return, and the focus is where it was.
    # Each dialog is heard whole before Return, its title and its focused field, or the field
    # would be read over the return to the reading. The save dialog's field may be read as its
    # text is selected, before the title, and then its focus may add nothing: what counts is
    # that Orca has handled that focus.
    for clave, dialogo, foco, aviso in (
        ("ctrl+s", GUARDAR, CAMPO_GUARDAR, GUARDADA),
        ("ctrl+d", DIARIO, "Tu pregunta", EN_DIARIO),
    ):
        tecla(oido, clave)
        if foco == CAMPO_GUARDAR:
            oido.esperar(f"el diálogo «{dialogo}»", dialogo)
            oido.esperar_foco(f"el campo del diálogo «{dialogo}»", foco)
        else:
            oido.esperar(f"el diálogo «{dialogo}» y su campo", dialogo, foco)
        tecla(oido, "Return")
        ruido = solo(oido, f"la confirmación «{aviso}»", aviso)
        # Before it, the reading named once as it is back, and its focused button; no more.
        vuelta = [f"{LECTURA} diálogo", f"{OTRA} botón de pulsación"]
        if sorted(d.rstrip(".") for d in ruido) != vuelta:
            fallar(f"tras cerrarse «{dialogo}», antes de «{aviso}», Orca dice {ruido}")

    # Tab reaches each position, read as one, with no role word after it, then the button,
    # and never stops where there is nothing to say.
    for nombre, elemento in elementos:
        tecla(oido, "Tab")
        (dicho,) = oido.esperar(
            f"«{elemento[:40]}…» al llegar con Tab", lambda d: d.startswith(elemento)
        )
        if dicho[len(elemento) :].strip(" ."):
            fallar(f"tras «{elemento[:40]}…» Orca añade «{dicho[len(elemento):].strip()}»")
        if [d for d in oido.antes if not d.endswith(" ")]:
            fallar(f"con Tab, antes de «{elemento[:40]}…», Orca dice {oido.antes}")
    tecla(oido, "Tab")
    oido.esperar("el botón «Otra tirada»", OTRA)
    if [d for d in oido.antes if not d.endswith(" ")]:
        fallar(f"con Tab, antes de «{OTRA}», Orca dice {oido.antes}")
    if any(d.rstrip(".") == AREA for d in oido.dichos()):
        fallar(f"«{AREA}» es una parada vacía")

    # After the reading: the window again, on the first card, face down.
    tecla(oido, "Return")
    oido.esperar("la ventana principal tras la lectura", TITULO, INSTRUCCION, carta(1, False))
    print("lectura: " + ", ".join(n for n, _ in elementos))
    print("escucha_orca: 1 passed, 0 failed")


if __name__ == "__main__":
    main()
