#pragma once

#include "Origen.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

// One kept reading.
struct Entrada {
    std::int64_t id = 0;         // 0 until it is kept
    std::int64_t fecha = 0;      // when it was read: seconds since 1970, UTC
    std::string pregunta;        // UTF-8, may be empty
    std::string notas;           // UTF-8, may be empty
    std::array<int, 5> cartas{}; // card numbers 0..21, in spread position order
    Origen origen = Origen::aqui;
    // False for a row of the file whose values make no reading (a card missing, out of range
    // or repeated, a date out of range, an origin unknown, a NULL where a value belongs): it is
    // listed and can be deleted, never opened. Its bad cards are -1, its bad date 0, its bad
    // origin `aqui`.
    bool legible = true;
    // True when a list gave only the first `largoEnLista` bytes of its question or notes;
    // Diario::leer() gives the whole entry.
    bool recortada = false;
};

// The bytes of a question, and of notes, that a list gives at most: a line and a tooltip
// need no more, and a journal with a note of megabytes opens as fast as any.
inline constexpr std::size_t largoEnLista = 4096;

// Five distinct card numbers, each 0..21.
bool cartasValidas(const std::array<int, 5>& cartas);
// 0001-01-01T00:00:00Z .. 9999-12-31T23:59:59Z: a date every window can show.
bool fechaValida(std::int64_t segundos);
bool origenValido(Origen o);
// The origin as the file keeps it: 0 drawn here, 1 the user's cards.
std::int64_t valorDeOrigen(Origen o);
// False for a value that is no origin.
bool origenDeValor(std::int64_t valor, Origen& o);
