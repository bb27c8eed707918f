#include "Entrada.h"

bool cartasValidas(const std::array<int, 5>& cartas) {
    std::uint32_t vistas = 0;
    for (const int c : cartas) {
        if (c < 0 || c > 21 || (vistas & (1u << c)))
            return false;
        vistas |= 1u << c;
    }
    return true;
}

bool fechaValida(std::int64_t segundos) {
    return segundos >= -62135596800 && segundos <= 253402300799;
}
