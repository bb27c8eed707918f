""""La baraja" as a blind user hears it through Orca: Ctrl+B opens it at the
first card, and each card reached with the keys is named, then its five texts
are read in position order, each after its heading, as the catalogue has them;
Escape closes it and leaves the main window.

Usage: escucha_baraja.py ORCA_LOG CATALOGUE_SOURCE
"""

import sys

from catalogo import leer_catalogo
from escucha_orca import BANNER, INSTRUCCION, TITULO, WEB, Oido, fallar, tecla

BARAJA = "La baraja"
TITULOS = ("A Favor", "En Contra", "Juicio", "Sentencia", "Síntesis")


def oir_carta(oido, nombre, textos):
    """The card named as it is reached, then its five texts, with nothing between."""
    leidos = " ".join(f"{t}: {x}" for t, x in zip(TITULOS, textos))
    oido.esperar(f"«{nombre}» y sus cinco textos", nombre, leidos)
    dicho_nombre, dicho_textos = oido.tramo[0], oido.tramo[-1]
    if not dicho_nombre.startswith(nombre + " "):
        fallar(f"la carta se dice «{dicho_nombre}», no «{nombre}»")
    if len(oido.tramo) != 2 or dicho_textos.rstrip(".") != leidos.rstrip("."):
        fallar(f"tras «{nombre}» Orca dice {oido.tramo[1:]}")


def main():
    if len(sys.argv) != 3:
        fallar("uso: escucha_baraja.py LOG_DE_ORCA CATALOGO")
    try:
        catalogo = list(leer_catalogo(sys.argv[2]).items())
    except ValueError as e:
        fallar(str(e))
    oido = Oido(sys.argv[1])
    oido.esperar("la ventana principal", TITULO, INSTRUCCION, BANNER, WEB)

    tecla(oido, "ctrl+b")
    oido.esperar("la ventana «La baraja»", lambda d: d.startswith(BARAJA))
    oir_carta(oido, *catalogo[0])
    # Down to XII - El Colgado, along the row, to the last card, and Tab round to the first.
    for teclas, n in (("Down", 11), ("Right", 12), ("End", 21), ("Tab", 0)):
        tecla(oido, teclas)
        oir_carta(oido, *catalogo[n])

    tecla(oido, "Escape")
    oido.esperar("la ventana principal tras cerrar la baraja", TITULO)
    print("escucha_baraja: 1 passed, 0 failed")


if __name__ == "__main__":
    main()
