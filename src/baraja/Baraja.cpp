/*
 * Fills the cards from the built-in catalogue, index for index, and deals them by swapping places
 * in the order.
 */
#include "Baraja.h"

#include "Catalogo.h"

#include <numeric>
#include <utility>

vcartas::vcartas() {
    std::iota(orden.begin(), orden.end(), 0);
    for (std::size_t i = 0; i < cartas.size(); ++i) {
        const FichaCarta& f = catalogo[i];
        carta& c = cartas[i];
        c.nombre = f.nombre;
        c.favor = f.favor;
        c.contra = f.contra;
        c.juicio = f.juicio;
        c.sentencia = f.sentencia;
        c.sintesis = f.sintesis;
    }
}

void vcartas::barajar() {
    barajar(Azar::deLaBibliotecaC());
}

void vcartas::barajar(const Azar& azar) {
    azar.sembrar(static_cast<unsigned>(azar.reloj()));
    // From the identity, the deal depends on the seed and draws alone, not on the previous deal.
    std::iota(orden.begin(), orden.end(), 0);
    for (std::size_t i = 0; i < orden.size(); ++i) {
        // The remainder keeps j in 0..21: a draw of 50 gives 6.
        const auto j = static_cast<std::size_t>(azar.sacar() % numCartas);
        std::swap(orden[i], orden[j]);
    }
}
