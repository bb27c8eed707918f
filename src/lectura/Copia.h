#pragma once

// The reading as the clipboard takes it: plain text and HTML.

#include "Lectura.h"

class QMimeData;

// Title, date, then each position's heading and card name on one line and its text.
QString textoPlano(const Lectura& lectura);
// The same, with each card's double-size picture as a PNG inside the HTML.
QString html(const Lectura& lectura);
// Both, for the clipboard. The caller owns the result.
QMimeData* datosParaCopiar(const Lectura& lectura);
