#pragma once

// The program's message boxes, captioned with the application title. Each returns once it is
// dismissed.

#include <QStringList>

class QWidget;

// Information box with one OK button: for what is no failure, as a card picked twice.
void mostrarInformacion(QWidget* padre, const QString& mensaje);

// Warning box with one OK button: for what could not be done, as a save or a print that failed.
// `lineas` follow the message below a blank line, each kept whole: the box widens for them,
// where a path inside a sentence is broken at its separators, as after "C:".
void mostrarAviso(QWidget* padre, const QString& mensaje, const QStringList& lineas = {});

// Error box with one OK button.
void mostrarErrorEnCaja(QWidget* padre, const QString& mensaje);

// `frase` ended by one full stop, whether it ended with none, one or more (the system's own
// words already end with one).
QString conPuntoFinal(const QString& frase);

// The file of `ruta` and its folder, as lines for `mostrarAviso`.
QStringList archivoYCarpeta(const QString& ruta);
