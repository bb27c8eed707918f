/*
 * Selects a card's text through a table of member pointers indexed by spread position.
 */
#include "Carta.h"

#include "Posiciones.h"

#include <array>

const std::string& textoPara(const carta& c, int k) {
    static constexpr std::array<std::string carta::*, numPosiciones> campos = {
        &carta::favor, &carta::contra, &carta::juicio, &carta::sentencia, &carta::sintesis};
    // at() throws std::out_of_range for k outside 0..4.
    return c.*campos.at(static_cast<std::size_t>(k));
}
