#pragma once

// The reading's page, for the printer and for a PDF file.

#include "Lectura.h"

#include <QPageLayout>
#include <QRectF>

#include <array>

class QPainter;

// Where the page's parts stand inside its printable area, in device pixels; `porPunto`
// is pixels per point (1/72 inch). Fixed sizes in points, so the layout does not depend
// on font metrics: it is the same on screen, on paper and in the test that finds the faces.
struct DisposicionPagina {
    QRectF titulo, fecha;
    qreal regla; // the rule under the date
    std::array<QRectF, numPosiciones> imagenes;
    std::array<QRectF, numPosiciones> columnas; // heading, name and text, right of the picture
};
DisposicionPagina disponerPagina(const QRectF& area, qreal porPunto);

// Paints the page into `area` (device pixels) of the painter's device.
void pintarPagina(QPainter& p, const QRectF& area, qreal porPunto, const Lectura& lectura);

// The page of a saved PDF: A4, or Letter where the locale measures in inches, with
// 15 mm margins.
QPageLayout paginaPorDefecto();
