#pragma once

// The 22 cards in two rows of eleven, as both windows lay them out and walk them by keyboard.

#include "Carta.h"

#include <Qt>

#include <optional>

inline constexpr int cartasPorFila = 11;

// The place reached from `desde` by a key: Left and Right run on from one row into the other,
// Up and Down change row, Home and End go to the first and the last; past either end, a place
// outside 0..21. Nothing for any other key.
constexpr std::optional<int> destinoConTecla(int desde, int tecla) {
    switch (tecla) {
    case Qt::Key_Left:
        return desde - 1;
    case Qt::Key_Right:
        return desde + 1;
    case Qt::Key_Up:
    case Qt::Key_Down:
        return desde < cartasPorFila ? desde + cartasPorFila : desde - cartasPorFila;
    case Qt::Key_Home:
        return 0;
    case Qt::Key_End:
        return numCartas - 1;
    default:
        return std::nullopt;
    }
}
