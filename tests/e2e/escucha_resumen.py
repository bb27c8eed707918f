""""Resumen del diario" as a blind user hears it through Orca: with a journal of
a few readings, Ctrl+H opens the journal and Ctrl+R its summary, which says on
opening how many readings it counted; in the table each row is heard whole
as Up and Down reach it, and along it each figure after its column's header.

Usage: escucha_resumen.py ORCA_LOG CATALOGUE_SOURCE
"""

import os
import sqlite3
import sys
import time

from escucha_orca import INSTRUCCION, TITULO, Oido, carta, fallar, tecla

DIARIO = "Diario de lecturas"
RESUMEN = "Resumen del diario"
# Three readings, XIII - La Muerte in all of them, twice in Síntesis.
LECTURAS = ((12, 0, 1, 2, 3), (4, 5, 6, 7, 12), (8, 9, 10, 11, 12))
FILA = (
    "XIII - La Muerte: 3 veces; por azar, 0,7; 1 en A Favor, 0 en En Contra, 0 en Juicio,"
    " 0 en Sentencia y 2 en Síntesis."
)


def llenar_diario(ruta):
    """A journal as the program writes it today (schema version 1), written before the
    program first opens it."""
    os.makedirs(os.path.dirname(ruta), mode=0o700, exist_ok=True)
    db = sqlite3.connect(ruta)
    db.executescript(
        "CREATE TABLE lecturas (id INTEGER PRIMARY KEY AUTOINCREMENT,"
        " fecha INTEGER NOT NULL, pregunta TEXT NOT NULL, notas TEXT NOT NULL,"
        " a_favor INTEGER NOT NULL CHECK (a_favor BETWEEN 0 AND 21),"
        " en_contra INTEGER NOT NULL CHECK (en_contra BETWEEN 0 AND 21),"
        " juicio INTEGER NOT NULL CHECK (juicio BETWEEN 0 AND 21),"
        " sentencia INTEGER NOT NULL CHECK (sentencia BETWEEN 0 AND 21),"
        " sintesis INTEGER NOT NULL CHECK (sintesis BETWEEN 0 AND 21));"
        "CREATE INDEX lecturas_por_fecha ON lecturas (fecha);"
        "PRAGMA application_id = 1449751150; PRAGMA user_version = 1;"
    )
    ahora = int(time.time())
    for i, cartas in enumerate(LECTURAS):
        db.execute(
            "INSERT INTO lecturas (fecha, pregunta, notas, a_favor, en_contra, juicio,"
            " sentencia, sintesis) VALUES (?, ?, '', ?, ?, ?, ?, ?)",
            (ahora - 3600 * (i + 1), f"Pregunta {i + 1}", *cartas),
        )
    db.commit()
    db.close()
    os.chmod(ruta, 0o600)


def main():
    if len(sys.argv) != 3:
        fallar("uso: escucha_resumen.py LOG_DE_ORCA CATALOGO")
    oido = Oido(sys.argv[1])
    oido.esperar("la ventana principal", TITULO, INSTRUCCION, carta(1, False))
    # The session's home is beside Orca's log (escucha_orca.sh); the journal is opened
    # only when first used.
    casa = os.path.join(os.path.dirname(os.path.abspath(sys.argv[1])), "casa")
    llenar_diario(os.path.join(casa, ".local", "share", "vironda", "diario.sqlite"))

    tecla(oido, "ctrl+h")
    oido.esperar("el diario", lambda d: d.startswith(DIARIO))
    tecla(oido, "ctrl+r")
    oido.esperar(
        "el resumen y cuántas lecturas cuenta",
        lambda d: d.startswith(RESUMEN) and "3 lecturas en este periodo." in d,
    )
    # Tab goes from the period to the order, then to the table, on its first row.
    tecla(oido, "Tab")
    oido.esperar("el orden", "Ordenar por")
    tecla(oido, "Tab")
    oido.esperar("la primera fila", "I - El Mago")
    for _ in range(12):
        tecla(oido, "Down")
    fila = oido.esperar("la fila de XIII - La Muerte", "XIII - La Muerte")[0]
    if fila.rstrip(".") != FILA.rstrip("."):
        fallar(f"la fila se dice «{fila}», no «{FILA}»")
    # Along the row, each figure with what it is, after its column's header.
    for cabecera, dicho in (("Veces", "3 veces"), ("Por azar", "0,7 por azar"),
                            ("A Favor (azar: 0,1)", "1 en A Favor")):
        tecla(oido, "Right")
        oido.esperar(f"«{cabecera}» y «{dicho}»",
                     lambda d: d.startswith(cabecera + " ") and d.rstrip(".").endswith(dicho))
    tecla(oido, "Escape")
    oido.esperar("el diario otra vez", DIARIO)
    print("escucha_resumen: 1 passed, 0 failed")


if __name__ == "__main__":
    main()
