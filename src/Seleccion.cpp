/*
 * Turns picks into a reading: distinct slots are stored in pick order, and the pick that fills the
 * last place shuffles the deck, shows the reading modally and then clears the picks.
 */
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
    marcada = true;
    efectos.ponerDorso(slot, Dorso::seleccionado);
    baraja.seleccion[static_cast<std::size_t>(numSel)] = slot;
    ++numSel;
    if (numSel == numPosiciones)
        MostrarLectura();
}

void Seleccion::MostrarLectura() {
    baraja.barajar();
    efectos.mostrarLecturaModal(baraja);
    ReiniciarSeleccion();
}

void Seleccion::ReiniciarSeleccion() {
    seleccionada.fill(false);
    for (int s = 0; s < numCartas; ++s)
        efectos.ponerDorso(s, Dorso::normal);
    // Until this point numSel stays at 5, which makes elegir ignore picks.
    numSel = 0;
}
