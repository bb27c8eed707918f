#pragma once

#include "Azar.h"
#include "Carta.h"
#include "Posiciones.h"

#include <array>
#include <cstdint>
#include <string>

// The card set: catalogue, deck order and the picks of the reading in progress.
struct vcartas {
    std::array<carta, numCartas> cartas;
    std::array<std::int32_t, numCartas> orden;           // card lying at each slot
    std::array<std::int32_t, numPosiciones> seleccion{}; // picked slots, in pick order

    vcartas();
    vcartas(const vcartas&) = delete;
    vcartas& operator=(const vcartas&) = delete;

    // Re-deals orden from the identity, seeded with the clock at every call.
    // Not Fisher-Yates on purpose: each step swaps with any of the 22 places.
    void barajar();
    void barajar(const Azar& azar);

    // Spread lookup: the card number and the card read at position k.
    int numeroEnPosicion(int k) const { return orden[seleccion[k]]; }
    const carta& cartaEnPosicion(int k) const { return cartas[numeroEnPosicion(k)]; }
    const std::string& textoEnPosicion(int k) const { return textoPara(cartaEnPosicion(k), k); }
};
