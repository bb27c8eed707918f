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
    // Marked only once its back is shown: if that fails, the pick never happened.
    try {
        efectos.ponerDorso(slot, Dorso::seleccionado);
    } catch (...) {
        efectos.mostrarError(std::current_exception());
        return;
    }
    marcada = true;
    baraja.seleccion[static_cast<std::size_t>(numSel)] = slot;
    ++numSel;
    if (numSel == numPosiciones)
        MostrarLectura();
}

void Seleccion::MostrarLectura() {
    baraja.barajar();
    std::exception_ptr fallo;
    try {
        efectos.mostrarLecturaModal(baraja);
    } catch (...) {
        fallo = std::current_exception();
    }
    // The user gets a fresh deck to pick from, behind the error too; one error is enough.
    const std::exception_ptr alReiniciar = reiniciar();
    if (fallo || alReiniciar)
        efectos.mostrarError(fallo ? fallo : alReiniciar);
}

void Seleccion::ReiniciarSeleccion() {
    if (const std::exception_ptr fallo = reiniciar())
        efectos.mostrarError(fallo);
}

std::exception_ptr Seleccion::reiniciar() {
    // The state first: if turning a back fails, nothing is left half picked, and the other
    // backs are turned all the same.
    seleccionada.fill(false);
    numSel = 0;
    std::exception_ptr fallo;
    for (int s = 0; s < numCartas; ++s) {
        try {
            efectos.ponerDorso(s, Dorso::normal);
        } catch (...) {
            if (!fallo)
                fallo = std::current_exception();
        }
    }
    return fallo;
}
