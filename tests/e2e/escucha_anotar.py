""""Anotar una tirada" as a blind user hears it through Orca: Ctrl+T opens it
with its instruction, on "A Favor", named by its position; a card typed and
taken is heard with its position ("A Favor: XIII - La Muerte"), with no
instruction again before it; the next chooser is named by its own position as
Tab reaches it, and the same card typed there is refused aloud; Escape closes
the dialog and leaves the main window.

Usage: escucha_anotar.py ORCA_LOG CATALOGUE_SOURCE
"""

import subprocess
import sys

from escucha_orca import INSTRUCCION, TITULO, Oido, carta, fallar, solo, tecla

ANOTAR = "Anotar una tirada"
ANOTAR_INSTRUCCION = "Elige la carta que salió en cada posición"


def escribir(oido, texto):
    oido.marcar()
    # Slowly: at xdotool's usual pace a key is now and then lost.
    subprocess.run(["xdotool", "type", "--delay", "80", texto], check=True)


def main():
    if len(sys.argv) != 3:
        fallar("uso: escucha_anotar.py LOG_DE_ORCA CATALOGO")
    oido = Oido(sys.argv[1])
    oido.esperar("la ventana principal", TITULO, INSTRUCCION, carta(1, False))

    tecla(oido, "ctrl+t")
    oido.esperar(
        "el diálogo, su instrucción y su primera posición",
        lambda d: d.startswith(ANOTAR) and ANOTAR_INSTRUCCION in d,
        "A Favor",
    )

    escribir(oido, "muerte")
    tecla(oido, "Return")
    ruido = solo(oido, "la carta elegida, con su posición", "A Favor: XIII - La Muerte")
    if any(ANOTAR_INSTRUCCION in d for d in ruido):
        fallar(f"la instrucción se repite antes de la carta elegida: {ruido}")

    tecla(oido, "Tab")
    oido.esperar("la segunda posición", "En Contra")
    escribir(oido, "xiii")
    tecla(oido, "Return")
    solo(oido, "el rechazo de la carta repetida",
         "XIII - La Muerte ya está en A Favor, por favor elige otra")

    tecla(oido, "Escape")
    oido.esperar("la ventana principal tras cerrar el diálogo", TITULO, carta(1, False))
    print("escucha_anotar: 1 passed, 0 failed")


if __name__ == "__main__":
    main()
