#pragma once

// A line of text shaped once and cut to a width, for rows painted many times over.

#include <QFont>
#include <QGlyphRun>
#include <QList>
#include <QString>

// A line shaped once for a width: the glyphs of what fits, and of the ellipsis when it is cut,
// placed from the line's top left.
struct LineaCortada {
    QList<QGlyphRun> glifos;
    qreal ascenso = 0; // from the line's top to its baseline
    int corte = 0;     // the characters of the text kept: all of them when it fits
};
LineaCortada cortarLinea(const QString& texto, const QFont& fuente, qreal ancho);
