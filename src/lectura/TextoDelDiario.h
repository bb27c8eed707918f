#pragma once

// A kept reading in words: its line, its heading, its cards, and all of it for a screen
// reader; and the reading it was, to show again.

#include "Baraja.h"
#include "Entrada.h"
#include "Lectura.h"

#include <QFont>
#include <QString>

// "18 de diciembre de 2026, 04:44": in Spanish whatever the desktop's language, as it is said.
QString fechaEnPalabras(std::int64_t fecha);

// The first line of an entry's row: its date in words, and ", hecha con tus cartas" when it was.
QString fechaYOrigenDe(const Entrada& e);

// Whether the entry is shown as damaged: a row of the file that makes no reading.
bool seVeDanada(const Entrada& e);
// What a damaged entry's row says of it.
inline const QString lecturaDanada = QStringLiteral("Lectura dañada: solo se puede borrar.");

// The question on one line, or "Sin pregunta".
QString preguntaDe(const Entrada& e);
// The first line of the notes that has something on it, or "".
QString primeraLineaDeNotas(const Entrada& e);
// The five cards by name, in position order: "IV - El Emperador, V - El Sumo Sacerdote, …".
QString cartasDe(const Entrada& e);

// One entry on one line: date, question (or "Sin pregunta"), then the five cards; the date in
// words, since a screen reader reads the line too (in the box that asks before deleting).
QString lineaDelDiario(const Entrada& e);

// The whole entry as a screen reader says it, each part a sentence: the date in words, the
// question, the five positions each with its card, the notes (and first that it is damaged).
QString textoAccesible(const Entrada& e);

// The instruction box of a reading opened from the journal: its date and its question, each on
// a line no wider than `ancho` in `fuente`.
QString encabezadoDelDiario(const Lectura& l, const QFont& fuente, int ancho);

// Lays the card set as the entry was read: its cards at spread positions 0..4. An entry whose
// cards make no reading leaves it as it is.
void ponerCartas(vcartas& baraja, const Entrada& e);

// The reading an entry keeps, to show again, and the entry a reading is kept as.
Lectura lecturaDe(const Entrada& e);
Entrada entradaDe(const Lectura& l);
