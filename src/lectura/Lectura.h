#pragma once

// A reading kept beyond its window: the five positions as they were when it opened, when that
// was, and what its reader wrote of it in the journal.

#include "Baraja.h"
#include "Origen.h"

#include <QDateTime>
#include <QString>

#include <array>
#include <cstdint>

struct PosicionLeida {
    QString titulo; // "A Favor", as the window shows it but without its padding and colon
    int numero;     // the card, 0..21
    QString nombre;
    QString texto;
};

// The reading as it was when its window opened, and as it stands in the journal.
struct Lectura {
    QDateTime cuando;
    std::array<PosicionLeida, numPosiciones> posiciones;
    QString pregunta;
    QString notas;
    std::int64_t id = 0; // its entry in the journal; 0 until it is kept
    Origen origen = Origen::aqui;

    static Lectura de(const vcartas& baraja, const QDateTime& cuando, Origen origen = Origen::aqui);
};

inline const QString tituloLectura = QStringLiteral("Lectura de tarot");

// "martes, 15 de diciembre de 2026, 09:41": Spanish whatever the desktop's language, for
// the middle of a sentence.
QString fechaLectura(const QDateTime& cuando);
// "Martes, 15 de diciembre de 2026, 09:41": the same, at the start of a line of its own.
QString fechaLecturaSola(const QDateTime& cuando);

// The date line of a copy or a page: the date, and ", hecha con tus cartas" when it was.
QString fechaYOrigen(const Lectura& lectura);
// `linea`, followed by the words of a reading done with your cards when it is one.
QString conOrigen(QString linea, Origen origen);

// "Lectura de tarot 2026-12-15 09.41.pdf"
QString nombreArchivoPdf(const QDateTime& cuando);
