#pragma once

#include <array>
#include <cstdint>
#include <ctime>
#include <functional>
#include <string>

inline constexpr int numCartas = 22;
inline constexpr int numPosiciones = 5;

// One card: its name and its text for each spread position.
struct carta {
    std::string nombre;
    std::string favor;     // position 0, "A Favor"
    std::string contra;    // position 1, "En Contra"
    std::string juicio;    // position 2, "Juicio"
    std::string sentencia; // position 3, "Sentencia"
    std::string sintesis;  // position 4, "Síntesis"
};

// Headings of the five spread positions, as the reading window shows them.
inline constexpr std::array<const char*, numPosiciones> titulosPosicion = {
    " A Favor:", " En Contra:", " Juicio:", " Sentencia:", " Síntesis:"};

// The text a card has for spread position k (0..4).
const std::string& textoPara(const carta& c, int k);

// Where barajar() takes its randomness from. The program uses the C library;
// tests hand in their own clock and generator.
struct Azar {
    std::function<std::time_t()> reloj;
    std::function<void(unsigned)> sembrar;
    std::function<int()> sacar; // 0..RAND_MAX, RAND_MAX >= 32767
    static Azar deLaBibliotecaC();
};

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
