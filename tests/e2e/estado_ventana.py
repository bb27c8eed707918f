#!/usr/bin/python3
"""Asks the X window manager for a window's maximised state, as a taskbar or a keyboard
shortcut would (EWMH _NET_WM_STATE), and reads the state the window manager reports.
  estado_ventana.py maximizar|restaurar WID   sends the request (it can be repeated)
  estado_ventana.py leer WID                  prints "maximizada" or "normal"
"""
import sys

from Xlib import X, display
from Xlib.protocol import event


def main():
    orden, wid = sys.argv[1], int(sys.argv[2], 0)
    d = display.Display()
    raiz = d.screen().root
    estado = d.intern_atom("_NET_WM_STATE")
    vert = d.intern_atom("_NET_WM_STATE_MAXIMIZED_VERT")
    horz = d.intern_atom("_NET_WM_STATE_MAXIMIZED_HORZ")
    ventana = d.create_resource_object("window", wid)
    if orden == "leer":
        prop = ventana.get_full_property(estado, X.AnyPropertyType)
        atomos = set(prop.value) if prop else set()
        print("maximizada" if {vert, horz} <= atomos else "normal")
        return 0
    accion = {"maximizar": 1, "restaurar": 0}[orden]  # _NET_WM_STATE_ADD / _REMOVE
    # Source 2: a pager or taskbar, which window managers obey without second thoughts.
    mensaje = event.ClientMessage(window=ventana, client_type=estado,
                                  data=(32, [accion, vert, horz, 2, 0]))
    raiz.send_event(mensaje, event_mask=X.SubstructureRedirectMask | X.SubstructureNotifyMask)
    d.flush()
    return 0


if __name__ == "__main__":
    sys.exit(main())
