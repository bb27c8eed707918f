/*
 * Binds the shuffle's clock, seeding and drawing to the C library.
 */
#include "Azar.h"

#include <cstdlib>

Azar Azar::deLaBibliotecaC() {
    return {[] { return std::time(nullptr); }, [](unsigned s) { std::srand(s); },
            [] { return std::rand(); }};
}
