"""A whole reading through AT-SPI alone, as a screen reader's user makes it:
the 22 cards are found by their names and picked with their Press action, the
reading is read row by row and checked against the catalogue, and "Otra
tirada" closes it and leaves every card unpicked.

Usage: lector_pantalla.py CATALOGUE_SOURCE (the C++ file that holds the texts)
"""

import re
import sys
import time

import pyatspi

APLICACION = "Vironda"
PRINCIPAL = "Vironda V 1.0"
LECTURA = "Interpretación de las cartas"
TITULOS = ("A Favor:", "En Contra:", "Juicio:", "Sentencia:", "Síntesis:")
ELEGIDAS = (0, 21, 11, 10, 7)  # both rows and both ends
ESPERA = 10  # seconds for anything the program does in answer


def fallar(mensaje):
    print("FALLO: " + mensaje, file=sys.stderr)
    print("lector_pantalla: 0 passed, 1 failed")
    sys.exit(1)


# --- The catalogue, read from the C++ source ------------------------------

_PIEZA = re.compile(
    r"""(?P<comentario>//[^\n]*|/\*.*?\*/)
      | (?P<cadena>(?:u8|u|U|L)?"(?:[^"\\\n]|\\.)*")
      | (?P<caracter>'(?:[^'\\\n]|\\.)*')
      | (?P<llave>[{}])
      | (?P<blanco>\s+)
      | (?P<otro>.)""",
    re.S | re.X,
)
_ESCAPE = re.compile(r"\\(x[0-9A-Fa-f]+|[0-7]{1,3}|u[0-9A-Fa-f]{4}|U[0-9A-Fa-f]{8}|.)", re.S)
_SIMPLES = {"n": "\n", "t": "\t", "r": "\r", "a": "\a", "b": "\b", "f": "\f", "v": "\v"}


def _literal(texto):
    """The UTF-8 bytes of one string literal, escapes resolved."""
    cuerpo = texto[texto.index('"') + 1 : -1]
    salida = bytearray()
    posicion = 0
    for m in _ESCAPE.finditer(cuerpo):
        salida += cuerpo[posicion : m.start()].encode()
        e = m.group(1)
        if e[0] == "x":
            salida.append(int(e[1:], 16) & 0xFF)
        elif e[0] in "01234567":
            salida.append(int(e, 8) & 0xFF)
        elif e[0] in "uU":
            salida += chr(int(e[1:], 16)).encode()
        else:
            salida += _SIMPLES.get(e, e).encode()
        posicion = m.end()
    salida += cuerpo[posicion:].encode()
    return bytes(salida)


def leer_catalogo(ruta):
    """The entries of the catalogue: every innermost brace group made of six
    strings (adjacent literals joined), as (name, text per position)."""
    with open(ruta, encoding="utf-8") as f:
        fuente = f.read()
    grupos = [[]]  # one list per open brace
    pegar = False  # the last token was a literal: the next one continues it
    entradas = []
    for m in _PIEZA.finditer(fuente):
        tipo = m.lastgroup
        if tipo in ("comentario", "blanco"):
            continue
        if tipo == "cadena":
            trozo = _literal(m.group())
            if pegar:
                grupos[-1][-1] += trozo
            else:
                grupos[-1].append(trozo)
            pegar = True
            continue
        pegar = False
        if m.group() == "{":
            grupos.append([])
        elif m.group() == "}" and len(grupos) > 1:
            grupo = grupos.pop()
            if len(grupo) == 6 and all(isinstance(c, bytes) for c in grupo):
                textos = [c.decode("utf-8") for c in grupo]
                entradas.append((textos[0], tuple(textos[1:])))
            grupos[-1].append(None)  # a nested group is not a string
    if len(entradas) != 22:
        fallar(f"{ruta}: se esperaban 22 cartas de 6 textos y hay {len(entradas)}")
    nombres = [n for n, _ in entradas]
    if len(set(nombres)) != 22:
        fallar(f"{ruta}: hay nombres de carta repetidos")
    return dict(entradas)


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
    """The 22 slot buttons, in slot order, found by their names."""
    patron = re.compile(r"Carta (\d+) de 22, fila (superior|inferior)(, seleccionada)?")
    encontradas = {}
    for o in descendientes(principal):
        m = patron.fullmatch(o.name or "")
        if m and o.getRole() == pyatspi.ROLE_PUSH_BUTTON:
            encontradas[int(m.group(1))] = o
    if sorted(encontradas) != list(range(1, 23)):
        return None
    for n, o in encontradas.items():
        fila = "superior" if n <= 11 else "inferior"
        if f"fila {fila}" not in o.name:
            fallar(f"la carta {n} dice «{o.name}»")
    return [encontradas[n] for n in range(1, 23)]


def filas_de_lectura(dialogo):
    """The reading as it is read out: for each heading, the labels that follow
    it up to the next heading. Returns [(heading, [labels])] or None."""
    for contenedor in [dialogo, *descendientes(dialogo)]:
        etiquetas = [
            h for h in hijos(contenedor) if h is not None and h.getRole() == pyatspi.ROLE_LABEL
        ]
        nombres = [e.name.strip() for e in etiquetas]
        if not all(t in nombres for t in TITULOS):
            continue
        filas = []
        for e, nombre in zip(etiquetas, nombres):
            if nombre in TITULOS:
                filas.append((nombre, []))
            elif filas:
                filas[-1][1].append(e.name)
        return filas
    return None


def comprobar_lectura(dialogo, catalogo):
    filas = esperar(lambda: filas_de_lectura(dialogo), "los cinco títulos de la lectura")
    if [t for t, _ in filas] != list(TITULOS):
        fallar(f"los títulos de la lectura son {[t for t, _ in filas]}")
    leidas = []
    for k, (titulo, etiquetas) in enumerate(filas):
        if len(etiquetas) != 2:
            fallar(f"la fila «{titulo}» debería leer un nombre y un texto, y lee {etiquetas}")
        nombres = [e for e in etiquetas if e in catalogo]
        if len(nombres) != 1:
            fallar(f"la fila «{titulo}» no lee un solo nombre del catálogo: {etiquetas}")
        nombre = nombres[0]
        texto = next(e for e in etiquetas if e != nombre)
        if texto != catalogo[nombre][k]:
            fallar(
                f"la fila «{titulo}» de «{nombre}» dice «{texto}»; "
                f"el catálogo dice «{catalogo[nombre][k]}»"
            )
        leidas.append(nombre)
    if len(set(leidas)) != 5:
        fallar(f"la lectura repite cartas: {leidas}")
    return leidas


def main():
    if len(sys.argv) != 2:
        fallar("uso: lector_pantalla.py CATALOGO")
    catalogo = leer_catalogo(sys.argv[1])

    app = esperar(aplicacion, f"la aplicación «{APLICACION}» en el escritorio de AT-SPI")
    principal = esperar(lambda: ventana(app, PRINCIPAL), f"la ventana «{PRINCIPAL}»")
    cartas = esperar(lambda: ranuras(principal), "las 22 cartas, por sus nombres")
    if any("seleccionada" in c.name for c in cartas):
        fallar("hay cartas elegidas antes de empezar")

    for s in ELEGIDAS:
        pulsar(cartas[s])
        esperar(
            lambda: cartas[s].name.endswith(", seleccionada"),
            f"«seleccionada» en el nombre de la carta {s + 1}",
            explicar=lambda: f"«{cartas[s].name}»",
        )
    dialogo = esperar(lambda: ventana(app, LECTURA), f"la ventana «{LECTURA}»")
    leidas = comprobar_lectura(dialogo, catalogo)

    pulsar(esperar(lambda: boton(dialogo, "Otra tirada"), "el botón «Otra tirada»"))
    esperar(lambda: ventana(app, LECTURA) is None, f"el cierre de «{LECTURA}»")

    def elegidas():
        return [c.name for c in cartas if "seleccionada" in c.name]

    esperar(
        lambda: not elegidas(),
        "que las 22 cartas queden sin elegir tras «Otra tirada»",
        explicar=elegidas,
    )
    print("lectura: " + ", ".join(leidas))
    print("lector_pantalla: 1 passed, 0 failed")


if __name__ == "__main__":
    main()
