#include "Carta.h"

#include "Catalogo.h"

#include <cstdlib>
#include <numeric>
#include <utility>

const std::string& textoPara(const carta& c, int k) {
    static constexpr std::array<std::string carta::*, numPosiciones> campos = {
        &carta::favor, &carta::contra, &carta::juicio, &carta::sentencia, &carta::sintesis};
    return c.*campos.at(static_cast<std::size_t>(k));
}

Azar Azar::deLaBibliotecaC() {
    return {[] { return std::time(nullptr); }, [](unsigned s) { std::srand(s); },
            [] { return std::rand(); }};
}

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
    std::iota(orden.begin(), orden.end(), 0);
    for (std::size_t i = 0; i < orden.size(); ++i) {
        const auto j = static_cast<std::size_t>(azar.sacar() % numCartas);
        std::swap(orden[i], orden[j]);
    }
}
