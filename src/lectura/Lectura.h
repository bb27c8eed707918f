#pragma once

// A reading kept beyond its window: the five positions as they were when it opened, and when
// that was.

#include "Baraja.h"

#include <QDateTime>
#include <QString>

#include <array>

struct PosicionLeida {
    QString titulo; // "A Favor", as the window shows it but without its padding and colon
    int numero;     // the card, 0..21
    QString nombre;
    QString texto;
};

// The reading as it was when its window opened.
struct Lectura {
    QDateTime cuando;
    std::array<PosicionLeida, numPosiciones> posiciones;

    static Lectura de(const vcartas& baraja, const QDateTime& cuando);
};

inline const QString tituloLectura = QStringLiteral("Lectura de tarot");

// "martes, 15 de diciembre de 2026, 09:41": Spanish whatever the desktop's language, for
// the middle of a sentence.
QString fechaLectura(const QDateTime& cuando);
// "Martes, 15 de diciembre de 2026, 09:41": the same, at the start of a line of its own.
QString fechaLecturaSola(const QDateTime& cuando);

// "Lectura de tarot 2026-12-15 09.41.pdf"
QString nombreArchivoPdf(const QDateTime& cuando);
