#pragma once

// The print module (Impresion.h), loaded at the first print and kept for the rest of the run.

#include "Impresion.h"

#include <QString>

struct ModuloImpresion {
    FuncionImprimir imprimir = nullptr; // null when it could not be loaded
    QString motivo;                     // then why, in Spanish, with the loader's own words
};

// Beside the program, as in the build folder, or where it is installed.
const ModuloImpresion& moduloImpresion();
