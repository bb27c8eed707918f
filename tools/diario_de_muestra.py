"""A journal of sample readings for the screenshots, as the program writes it (schema
version 1): one every few days back from today, XIII - La Muerte coming more often than
chance gives and XXI - El Mundo seldom, the same every time.

Usage: diario_de_muestra.py FILE [READINGS]
"""

import os
import random
import sqlite3
import sys
import time


def main():
    ruta = sys.argv[1]
    n = int(sys.argv[2]) if len(sys.argv) > 2 else 80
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
    azar = random.Random(38)
    pesos = [1.0] * 22
    pesos[12], pesos[20] = 3.0, 0.1
    ahora = int(time.time())
    for i in range(n):
        cartas = []
        while len(cartas) < 5:
            c = azar.choices(range(22), pesos)[0]
            if c not in cartas:
                cartas.append(c)
        db.execute(
            "INSERT INTO lecturas (fecha, pregunta, notas, a_favor, en_contra, juicio,"
            " sentencia, sintesis) VALUES (?, ?, '', ?, ?, ?, ?, ?)",
            (ahora - i * 4 * 86400 - azar.randrange(86400), f"Pregunta {i + 1}", *cartas),
        )
    db.commit()
    db.close()
    os.chmod(ruta, 0o600)


if __name__ == "__main__":
    main()
