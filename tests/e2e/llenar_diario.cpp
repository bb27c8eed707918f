// Keeps readings in a journal, for an end-to-end test to find them there: each four arguments
// after the file are one reading (seconds since 1970, question, notes, five cards "3,4,5,6,21").
// Usage: llenar_diario FILE [DATE QUESTION NOTES CARDS]...
#include "Diario.h"

#include <cstdio>
#include <cstdlib>
#include <sstream>

int main(int argc, char** argv) {
    if (argc < 2 || (argc - 2) % 4 != 0) {
        std::fprintf(stderr, "uso: llenar_diario ARCHIVO [FECHA PREGUNTA NOTAS CARTAS]...\n");
        return 2;
    }
    Diario diario(argv[1]);
    for (int i = 2; i < argc; i += 4) {
        Entrada e;
        e.fecha = std::atoll(argv[i]);
        e.pregunta = argv[i + 1];
        e.notas = argv[i + 2];
        std::istringstream cartas(argv[i + 3]);
        char coma;
        for (int& c : e.cartas)
            cartas >> c >> coma;
        if (const FalloDiario f = diario.guardar(e)) {
            std::fprintf(stderr, "llenar_diario: no se guardó la lectura %d\n", (i - 2) / 4 + 1);
            return 1;
        }
    }
    return 0;
}
