#pragma once

#include <array>

inline constexpr int numPosiciones = 5;

// Headings of the five spread positions, as the reading window shows them.
inline constexpr std::array<const char*, numPosiciones> titulosPosicion = {
    " A Favor:", " En Contra:", " Juicio:", " Sentencia:", " Síntesis:"};
