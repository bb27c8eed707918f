"""A whole reading through AT-SPI alone, as a screen reader's user makes it:
the 22 cards are found by their names and picked with their Press action (a
picked card is checked, and keeps its name), the reading is described with its instruction as a
sentence of its own, then read item by item and checked against the catalogue, and "Otra tirada" closes it and leaves every card unpicked.

Usage: lector_pantalla.py CATALOGUE_SOURCE (the C++ file that holds the texts)
"""

import re
import sys
import time

import pyatspi

from catalogo import leer_catalogo

APLICACION = "Vironda"
PRINCIPAL = "Vironda V 1.0"
LECTURA = "Interpretación de las cartas"
LECTURA_INSTRUCCION = "Baja con el barra de desplazamiento para ver toda la lectura de cartas"
TITULOS = ("A Favor:", "En Contra:", "Juicio:", "Sentencia:", "Síntesis:")
ELEGIDAS = (0, 21, 11, 10, 7)  # both rows and both ends
ESPERA = 10  # seconds for anything the program does in answer


def fallar(mensaje):
    print("FALLO: " + mensaje, file=sys.stderr)
    print("lector_pantalla: 0 passed, 1 failed")
    sys.exit(1)


# --- AT-SPI ----------------------------------------------------------------


def esperar(condicion, que, segundos=ESPERA, explicar=None):
    """Polls condicion() until it returns something true. The tree changes
    under us (windows open and close), so a failed call counts as "not yet".
    explicar() adds what was seen instead to the failure."""
    limite = time.monotonic() + segundos
    ultimo = None
    while True:
        try:
            r = condicion()
            if r:
                return r
        except Exception as e:  # a dead object, a call that timed out
            ultimo = e
        if time.monotonic() > limite:
            detalle = f" (último error: {ultimo})" if ultimo else ""
            if explicar:
                try:
                    detalle += f"; se lee {explicar()}"
                except Exception as e:
                    detalle += f"; no se pudo leer más: {e}"
            fallar(f"esperando {que}: {segundos} s sin éxito{detalle}")
        time.sleep(0.05)


def hijos(objeto):
    return [objeto.getChildAtIndex(i) for i in range(objeto.childCount)]


def descendientes(objeto):
    for h in hijos(objeto):
        if h is not None:
            yield h
            yield from descendientes(h)


def aplicacion():
    escritorio = pyatspi.Registry.getDesktop(0)
    return next((a for a in hijos(escritorio) if a is not None and a.name == APLICACION), None)


def ventana(app, nombre):
    return next((v for v in hijos(app) if v is not None and v.name == nombre), None)


def pulsar(objeto):
    accion = objeto.queryAction()
    for i in range(accion.nActions):
        if accion.getName(i) == "Press":
            if not accion.doAction(i):
                fallar(f"«{objeto.name}» rechazó la acción Press")
            return
    fallar(f"«{objeto.name}» no tiene la acción Press")


def marcada(objeto):
    return objeto.getState().contains(pyatspi.STATE_CHECKED)


def boton(raiz, nombre):
    return next(
        (
            o
            for o in descendientes(raiz)
            if o.getRole() == pyatspi.ROLE_PUSH_BUTTON and o.name == nombre
        ),
        None,
    )


def ranuras(principal):
    """The 22 card slots, in slot order, found by their names. A slot is a
    check box, checked while its card is picked."""
    patron = re.compile(r"Carta (\d+) de 22, fila (superior|inferior)")
    encontradas = {}
    for o in descendientes(principal):
        m = patron.fullmatch(o.name or "")
        if m and o.getRole() == pyatspi.ROLE_CHECK_BOX:
            encontradas[int(m.group(1))] = o
    if sorted(encontradas) != list(range(1, 23)):
        return None
    for n, o in encontradas.items():
        fila = "superior" if n <= 11 else "inferior"
        if f"fila {fila}" not in o.name:
            fallar(f"la carta {n} dice «{o.name}»")
    return [encontradas[n] for n in range(1, 23)]


def elementos_de_lectura(dialogo):
    """The reading's items, as a screen reader meets them: the plain items
    (fillers) that start with a position's heading, in tree order. None until
    all five are there."""
    elementos = [
        o
        for o in descendientes(dialogo)
        if o.getRole() == pyatspi.ROLE_FILLER and (o.name or "").startswith(TITULOS)
    ]
    return elementos if len(elementos) == len(TITULOS) else None


def comprobar_lectura(dialogo, catalogo):
    """Each item reads "<heading> <name>. <text>", in position order, with the
    catalogue's text for that card and position; no card name is met anywhere
    else in the window."""
    elementos = esperar(lambda: elementos_de_lectura(dialogo), "los cinco elementos de la lectura")
    leidas = []
    for k, (titulo, elemento) in enumerate(zip(TITULOS, elementos)):
        nombres = [n for n in catalogo if elemento.name == f"{titulo} {n}. {catalogo[n][k]}"]
        if len(nombres) != 1:
            fallar(f"el elemento {k + 1} de la lectura dice «{elemento.name}»")
        leidas.append(nombres[0])
    if len(set(leidas)) != 5:
        fallar(f"la lectura repite cartas: {leidas}")
    dichos = {e.name for e in elementos}
    for o in descendientes(dialogo):
        if o.name not in dichos and any(n in (o.name or "") for n in leidas):
            fallar(f"«{o.name}» repite el nombre de una carta fuera de su elemento")
    return leidas


def main():
    if len(sys.argv) != 2:
        fallar("uso: lector_pantalla.py CATALOGO")
    try:
        catalogo = leer_catalogo(sys.argv[1])
    except ValueError as e:
        fallar(str(e))

    app = esperar(aplicacion, f"la aplicación «{APLICACION}» en el escritorio de AT-SPI")
    principal = esperar(lambda: ventana(app, PRINCIPAL), f"la ventana «{PRINCIPAL}»")
    cartas = esperar(lambda: ranuras(principal), "las 22 cartas, por sus nombres")
    nombres = [c.name for c in cartas]
    if any(marcada(c) for c in cartas):
        fallar("hay cartas elegidas antes de empezar")

    for s in ELEGIDAS:
        pulsar(cartas[s])
        # Picked is its checked state; its name stays.
        esperar(
            lambda: marcada(cartas[s]) and cartas[s].name == nombres[s],
            f"la carta {s + 1} marcada, con su nombre",
            explicar=lambda: f"«{cartas[s].name}»",
        )
    dialogo = esperar(lambda: ventana(app, LECTURA), f"la ventana «{LECTURA}»")
    leidas = comprobar_lectura(dialogo, catalogo)
    descripcion = dialogo.description or ""
    if not descripcion.startswith(f"{LECTURA_INSTRUCCION}. {TITULOS[0]}"):
        fallar(f"la lectura se describe como «{descripcion[:120]}…»")

    pulsar(esperar(lambda: boton(dialogo, "Otra tirada"), "el botón «Otra tirada»"))
    esperar(lambda: ventana(app, LECTURA) is None, f"el cierre de «{LECTURA}»")

    def elegidas():
        return [c.name for c in cartas if marcada(c)]

    esperar(
        lambda: not elegidas(),
        "que las 22 cartas queden sin elegir tras «Otra tirada»",
        explicar=elegidas,
    )
    print("lectura: " + ", ".join(leidas))
    print("lector_pantalla: 1 passed, 0 failed")


if __name__ == "__main__":
    main()
