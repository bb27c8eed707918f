#pragma once

#include "Diario.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Folds case and Spanish accents: "Ermitaño" -> "ermitano", "ÉXITO" -> "exito".
std::string normalizar(std::string_view texto);

// A search as the user types it: every word must be in the question, in the notes or in
// the name of one of the cards, or in what a reading done with the user's cards says of it
// ("hecha con tus cartas"), regardless of case and accents. An unreadable entry matches on its
// text only.
class Busqueda {
public:
    explicit Busqueda(std::string_view texto);
    bool vacia() const { return palabras.empty(); }
    bool coincide(const Entrada& e) const;
    // The same, with the entry's question and notes already folded by normalizar().
    bool coincide(std::string_view textoNormalizado, const Entrada& e) const;

private:
    struct Palabra {
        std::string texto;
        std::uint32_t cartas = 0; // bit n: card n's name contains it
        bool enTusCartas = false; // "hecha con tus cartas" contains it
    };
    std::vector<Palabra> palabras;
};

// The journal's entries matching `texto`, newest first; an entry a list cuts is read whole
// before it is matched, so that a word far into long notes is found too.
FalloDiario buscar(Diario& diario, std::string_view texto, std::vector<Entrada>& salida);
