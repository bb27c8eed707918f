"""The card catalogue, read from the C++ source that holds it, for the
end-to-end tests to check what is shown and read against."""

import re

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
        raise ValueError(f"{ruta}: se esperaban 22 cartas de 6 textos y hay {len(entradas)}")
    nombres = [n for n, _ in entradas]
    if len(set(nombres)) != 22:
        raise ValueError(f"{ruta}: hay nombres de carta repetidos")
    return dict(entradas)
