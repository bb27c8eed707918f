#pragma once

#include <string>

inline constexpr int numCartas = 22;

// One card: its name and its text for each spread position.
struct carta {
    std::string nombre;
    std::string favor;     // position 0, "A Favor"
    std::string contra;    // position 1, "En Contra"
    std::string juicio;    // position 2, "Juicio"
    std::string sentencia; // position 3, "Sentencia"
    std::string sintesis;  // position 4, "Síntesis"
};

// The text a card has for spread position k (0..4).
const std::string& textoPara(const carta& c, int k);
