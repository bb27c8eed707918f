#include "Seleccion.h"

void Seleccion::elegir(int slot) {
    // Nothing may be picked while a reading is open.
    if (slot < 0 || slot >= numCartas || numSel >= numPosiciones)
        return;
    auto& marcada = seleccionada[static_cast<std::size_t>(slot)];
    if (marcada) {
        efectos.mostrarInformacion(mensajeCartaRepetida);
        return;
    }
    // Marked only once its back is shown: if that throws, the pick never happened.
    efectos.ponerDorso(slot, Dorso::seleccionado);
    marcada = true;
    baraja.seleccion[static_cast<std::size_t>(numSel)] = slot;
    ++numSel;
    if (numSel == numPosiciones)
        MostrarLectura();
}

void Seleccion::MostrarLectura() {
    baraja.barajar();
    try {
        efectos.mostrarLecturaModal(baraja);
    } catch (...) {
        // The error goes on up, but the user gets a fresh deck to pick from.
        ReiniciarSeleccion();
        throw;
    }
    ReiniciarSeleccion();
}

void Seleccion::ReiniciarSeleccion() {
    // The state first: if turning a back fails, nothing is left half picked.
    seleccionada.fill(false);
    numSel = 0;
    for (int s = 0; s < numCartas; ++s)
        efectos.ponerDorso(s, Dorso::normal);
}
