#pragma once

// The print module (Impresion.h), loaded at the first print and kept for the rest of the run.

#include "Impresion.h"

#include <QString>
#include <QStringList>

struct ModuloImpresion {
    FuncionImprimir imprimir = nullptr; // null when it could not be loaded
    QString motivo;                     // then why, in Spanish, with the loader's own words
};

// The first module of `rutas` that loads and was built with this build's agreement; a file
// that is not there is passed over.
ModuloImpresion cargarModuloImpresion(const QStringList& rutas);

// Beside the program, as in the build folder, or where it is installed.
const ModuloImpresion& moduloImpresion();
