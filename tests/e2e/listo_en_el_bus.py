"""Readiness on the accessibility bus, observed rather than slept for:
  oyente EVENT...  the registry has a listener for each EVENT (a screen reader hears them)
  ventana TITLE    an application on the bus shows a window titled so (its bridge is up)
Exits 0 when so, 1 when not yet.

Usage: listo_en_el_bus.py oyente EVENT... | ventana TITLE
"""

import sys

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, Gio, GLib  # noqa: E402


def bus_de_accesibilidad():
    sesion = Gio.bus_get_sync(Gio.BusType.SESSION, None)
    (direccion,) = sesion.call_sync(
        "org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress",
        None, GLib.VariantType("(s)"), Gio.DBusCallFlags.NONE, 2000, None,
    ).unpack()
    return Gio.DBusConnection.new_for_address_sync(
        direccion,
        Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT
        | Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION,
        None, None,
    )


def oyentes():
    (registrados,) = bus_de_accesibilidad().call_sync(
        "org.a11y.atspi.Registry", "/org/a11y/atspi/registry", "org.a11y.atspi.Registry",
        "GetRegisteredEvents", None, GLib.VariantType("(a(ss))"),
        Gio.DBusCallFlags.NONE, 2000, None,
    ).unpack()
    return {evento for _, evento in registrados}


def ventanas():
    escritorio = Atspi.get_desktop(0)
    for i in range(escritorio.get_child_count()):
        app = escritorio.get_child_at_index(i)
        if app is None:
            continue
        for j in range(app.get_child_count()):
            hijo = app.get_child_at_index(j)
            if hijo is not None:
                yield hijo.get_name()


def main():
    if len(sys.argv) < 3 or sys.argv[1] not in ("oyente", "ventana"):
        print(__doc__, file=sys.stderr)
        return 2
    try:
        if sys.argv[1] == "oyente":
            return 0 if set(sys.argv[2:]) <= oyentes() else 1
        return 0 if sys.argv[2] in ventanas() else 1
    except GLib.Error:
        return 1  # the bus or the registry is not up yet


if __name__ == "__main__":
    sys.exit(main())
