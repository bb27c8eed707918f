#pragma once

// A reading kept beyond its window: its text and HTML for the clipboard, and its
// page, for the printer or a PDF file.

#include "Carta.h"

#include <QByteArray>
#include <QDateTime>
#include <QPageLayout>
#include <QRectF>
#include <QString>

#include <array>

class QMimeData;
class QPainter;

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

// "martes, 15 de diciembre de 2026, 09:41": Spanish whatever the desktop's language.
QString fechaLectura(const QDateTime& cuando);

// "Lectura de tarot 2026-12-15 09.41.pdf"
QString nombreArchivoPdf(const QDateTime& cuando);

// Title, date, then each position's heading and card name on one line and its text.
QString textoPlano(const Lectura& lectura);
// The same, with each card's double-size picture as a PNG inside the HTML.
QString html(const Lectura& lectura);
// Both, for the clipboard. The caller owns the result.
QMimeData* datosParaCopiar(const Lectura& lectura);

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

// The page as a PDF.
QByteArray pdf(const Lectura& lectura, const QPageLayout& pagina);

// Writes the page as a PDF to `ruta`, through a temporary file beside it renamed at the
// end, so a failure leaves nothing behind. On failure `motivo` says why, in Spanish.
bool guardarPdf(const Lectura& lectura, const QString& ruta, const QPageLayout& pagina,
                QString& motivo);
