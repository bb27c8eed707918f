#pragma once

#include "Baraja.h"

#include <array>
#include <exception>
#include <string>

inline constexpr const char* mensajeCartaRepetida =
    "La carta ya se ha seleccionado, por favor elige otra";

enum class Dorso { normal, seleccionado };

// What the picking rules need from the window around them.
class EfectosSeleccion {
public:
    virtual void ponerDorso(int slot, Dorso dorso) = 0;
    // Shows an information message and returns once it is dismissed.
    virtual void mostrarInformacion(const std::string& mensaje) = 0;
    // Shows the reading of `baraja` modally and returns once it is closed.
    virtual void mostrarLecturaModal(const vcartas& baraja) = 0;
    // Shows what failed in one of the above and returns once it is dismissed.
    virtual void mostrarError(std::exception_ptr fallo) = 0;

protected:
    ~EfectosSeleccion() = default;
};

// The picking rules: five distinct slots, a refusal for a repeated pick,
// the reading at the fifth pick and a clean start afterwards. They run inside the window's
// event handlers, so nothing is thrown out of them: a failure of the window is shown through
// `mostrarError` once the state is consistent again.
class Seleccion {
public:
    explicit Seleccion(EfectosSeleccion& efectos) : efectos(efectos) {}
    Seleccion(const Seleccion&) = delete;
    Seleccion& operator=(const Seleccion&) = delete;

    // Picks slot 0..21; anything else is ignored.
    void elegir(int slot);
    void MostrarLectura();
    void ReiniciarSeleccion();

    // Written only by the three operations above; read freely.
    std::array<bool, numCartas> seleccionada{};
    int numSel = 0;
    vcartas baraja;

private:
    std::exception_ptr reiniciar(); // what failed, if anything
    EfectosSeleccion& efectos;
};
