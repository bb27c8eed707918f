/*
 * Range checks shared by saving and row reading, and the origin's mapping to and from its stored
 * integer.
 */
#include "Entrada.h"

bool cartasValidas(const std::array<int, 5>& cartas) {
    std::uint32_t vistas = 0;
    for (const int c : cartas) {
        // Range first: a shift by a negative or by 32 and up is undefined.
        if (c < 0 || c > 21 || (vistas & (1u << c)))
            return false;
        vistas |= 1u << c;
    }
    return true;
}

bool fechaValida(std::int64_t segundos) {
    return segundos >= -62135596800 && segundos <= 253402300799;
}

bool origenValido(Origen o) {
    return o == Origen::aqui || o == Origen::tusCartas;
}

std::int64_t valorDeOrigen(Origen o) {
    return o == Origen::tusCartas ? 1 : 0;
}

bool origenDeValor(std::int64_t valor, Origen& o) {
    // `o` stays untouched here, so filaLeida() keeps its default `aqui`.
    if (valor != 0 && valor != 1)
        return false;
    o = valor == 1 ? Origen::tusCartas : Origen::aqui;
    return true;
}
