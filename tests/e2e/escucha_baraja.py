""""La baraja" as a blind user hears it through Orca: Ctrl+B opens it at the
first card, and each card reached with the keys is named, with its place among
the 22 and as the chosen one, then its five texts are read in position order,
each after its heading, as the catalogue has them; Tab goes on to each of those
texts, heard alone, and Shift+Tab back to the card; Escape closes it and leaves
the main window.

Usage: escucha_baraja.py ORCA_LOG CATALOGUE_SOURCE
"""

import sys

from catalogo import leer_catalogo
from escucha_orca import INSTRUCCION, TITULO, Oido, carta, fallar, tecla

BARAJA = "La baraja"
TITULOS = ("A Favor", "En Contra", "Juicio", "Sentencia", "Síntesis")
ELEGIDA = "seleccionado botón de radio"  # a face, the chosen one among the 22


def oir_carta(oido, n, nombre, textos):
    """The card named as it is reached, with its place and as the chosen one (a
    radio button, selected), then its five texts, with nothing between."""
    leidos = " ".join(f"{t}: {x}" for t, x in zip(TITULOS, textos))
    oido.esperar(f"«{nombre}» y sus cinco textos", nombre, leidos)
    dicho_nombre, dicho_textos = oido.tramo[0], oido.tramo[-1]
    if dicho_nombre.rstrip(".") != f"{nombre}, {n + 1} de 22":
        fallar(f"la carta se dice «{dicho_nombre}», no «{nombre}, {n + 1} de 22»")
    if oido.tramo[1:-1] != [ELEGIDA] or dicho_textos.rstrip(".") != leidos.rstrip("."):
        fallar(f"tras «{nombre}» Orca dice {oido.tramo[1:]}")


def oir_texto(oido, k, textos):
    """One text of the chosen card, alone: its heading and itself."""
    texto = f"{TITULOS[k]}: {textos[k]}"
    (dicho,) = oido.esperar(f"el texto «{TITULOS[k]}» solo", lambda d: d.startswith(TITULOS[k]))
    if dicho.rstrip(".") != texto.rstrip(".") or [d for d in oido.antes if not d.endswith(" ")]:
        fallar(f"el texto «{TITULOS[k]}» se oye como {oido.antes + [dicho]}")


def main():
    if len(sys.argv) != 3:
        fallar("uso: escucha_baraja.py LOG_DE_ORCA CATALOGO")
    try:
        catalogo = list(leer_catalogo(sys.argv[2]).items())
    except ValueError as e:
        fallar(str(e))
    oido = Oido(sys.argv[1])
    oido.esperar("la ventana principal", TITULO, INSTRUCCION, carta(1, False))

    tecla(oido, "ctrl+b")
    oido.esperar("la ventana «La baraja»", lambda d: d.startswith(BARAJA))
    oir_carta(oido, 0, *catalogo[0])
    # Down to XII - El Colgado, along the row, to the last card.
    for teclas, n in (("Down", 11), ("Right", 12), ("End", 21)):
        tecla(oido, teclas)
        oir_carta(oido, n, *catalogo[n])
    # Its first two texts, one by one, and back to it; then to the first card.
    textos = catalogo[21][1]
    for k in (0, 1):
        tecla(oido, "Tab")
        oir_texto(oido, k, textos)
    tecla(oido, "shift+Tab")
    oir_texto(oido, 0, textos)
    tecla(oido, "shift+Tab")
    oir_carta(oido, 21, *catalogo[21])
    tecla(oido, "Home")
    oir_carta(oido, 0, *catalogo[0])

    tecla(oido, "Escape")
    oido.esperar("la ventana principal tras cerrar la baraja", TITULO)
    print("escucha_baraja: 1 passed, 0 failed")


if __name__ == "__main__":
    main()
