/*
 * Takes a reading out of the card set as strings and numbers, then renders it as plain text, HTML,
 * a painted page or a PDF. Lectura::de fills the record that the renderers read, so they need no
 * card set. The clipboard gets textoPlano and html together. On paper, disponerPagina places the
 * parts, pintarPagina draws them, pdf supplies the device and guardarPdf writes the bytes to disk.
 * The page's measures are in points and are scaled by pixels per point, so one layout serves any
 * resolution.
 */
#include "Lectura.h"

#include "Escritura.h"
#include "Fuente.h"
#include "Imagenes.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QLocale>
#include <QMimeData>
#include <QPainter>
#include <QPdfWriter>

namespace {

// Trims before looking for the colon, which trailing spaces would hide: "  A Favor:  " becomes "A
// Favor". One colon at most is removed.
QString sinRelleno(const char* titulo) {
    QString t = QString::fromUtf8(titulo).trimmed();
    if (t.endsWith(QLatin1Char(':')))
        t.chop(1);
    return t;
}

// The windows' family, in points.
QFont letra(qreal puntos, bool negrita = false) {
    // The 12 is only a starting size: setPointSizeF replaces it, and takes fractions such as 10.5.
    QFont f = fuente(12, negrita);
    f.setPointSizeF(puntos);
    return f;
}

// Heights of the page's parts, in points.
constexpr qreal altoTitulo = 30, altoFecha = 18, bajoFecha = 6, antesDeFilas = 10;
constexpr qreal hueco = 12;      // between one row's picture and the next
constexpr qreal separacion = 14; // between a picture and its texts
// Together these take 36 points from the top of each column; the card's text gets the rest.
constexpr qreal altoEncabezado = 15, altoNombre = 21;

} // namespace

Lectura Lectura::de(const vcartas& baraja, const QDateTime& cuando) {
    Lectura l;
    l.cuando = cuando;
    // The same k indexes the titles, the card set and the record, so the three must keep the
    // positions in one order.
    for (int k = 0; k < numPosiciones; ++k) {
        PosicionLeida& p = l.posiciones[std::size_t(k)];
        p.titulo = sinRelleno(titulosPosicion[std::size_t(k)]);
        p.numero = baraja.numeroEnPosicion(k);
        p.nombre = QString::fromStdString(baraja.cartaEnPosicion(k).nombre);
        p.texto = QString::fromStdString(baraja.textoEnPosicion(k));
    }
    return l;
}

// The quotes keep the "d" of "de" from being read as the day number.
QString fechaLectura(const QDateTime& cuando) {
    return QLocale(QLocale::Spanish, QLocale::Spain)
        .toString(cuando, QStringLiteral("dddd, d 'de' MMMM 'de' yyyy, HH:mm"));
}

// The time has a dot because Windows does not allow a colon in file names. Seconds are left out,
// so two readings of the same minute get the same name.
QString nombreArchivoPdf(const QDateTime& cuando) {
    return QStringLiteral("%1 %2.pdf")
        .arg(tituloLectura, cuando.toString(QStringLiteral("yyyy-MM-dd HH.mm")));
}

QString textoPlano(const Lectura& lectura) {
    QString t = tituloLectura + u'\n' + fechaLectura(lectura.cuando) + u'\n';
    for (const PosicionLeida& p : lectura.posiciones)
        t += QStringLiteral("\n%1: %2\n%3\n").arg(p.titulo, p.nombre, p.texto);
    return t;
}

// The card's strings are escaped, which also covers double quotes, as the name goes inside the alt
// attribute too. The pictures are embedded as base64 data, so the pasted HTML refers to no outside
// file.
QString html(const Lectura& lectura) {
    QString h =
        QStringLiteral("<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\">"
                       "<title>%1</title></head>\n<body>\n<h1>%1</h1>\n<p>%2</p>\n<table>\n")
            .arg(tituloLectura.toHtmlEscaped(), fechaLectura(lectura.cuando));
    for (const PosicionLeida& p : lectura.posiciones) {
        QBuffer png;
        png.open(QIODevice::WriteOnly);
        cara(p.numero, 2.0).save(&png, "PNG");
        // The double-size picture at the window's size: sharp on paper and on dense screens.
        h += QStringLiteral(
                 "<tr><td valign=\"top\"><img src=\"data:image/png;base64,%1\" "
                 "width=\"80\" height=\"130\" alt=\"%2\"></td>\n"
                 "<td valign=\"top\"><h2>%3</h2>\n<p><b>%2</b></p>\n<p>%4</p></td></tr>\n")
                 .arg(QString::fromLatin1(png.data().toBase64()), p.nombre.toHtmlEscaped(),
                      p.titulo.toHtmlEscaped(), p.texto.toHtmlEscaped());
    }
    return h + QStringLiteral("</table>\n</body></html>\n");
}

QMimeData* datosParaCopiar(const Lectura& lectura) {
    auto* datos = new QMimeData;
    // The receiving program picks the form it can take: a plain editor the text, a word processor
    // the HTML.
    datos->setText(textoPlano(lectura));
    datos->setHtml(html(lectura));
    return datos;
}

// With u = 1 and the area's top at 0, the title spans 0 to 30, the date 30 to 48, the rule lies at
// 54 and the rows start at 64. The rows share the remaining height equally.
DisposicionPagina disponerPagina(const QRectF& area, qreal porPunto) {
    const qreal u = porPunto;
    DisposicionPagina d;
    d.titulo = QRectF(area.left(), area.top(), area.width(), altoTitulo * u);
    d.fecha = QRectF(area.left(), d.titulo.bottom(), area.width(), altoFecha * u);
    d.regla = d.fecha.bottom() + bajoFecha * u;
    const qreal inicio = d.regla + antesDeFilas * u;
    const qreal alto = (area.bottom() - inicio) / numPosiciones;
    // A row 142 points high leaves a picture of 130 by 80, and its column starts 94 points from
    // the left edge. The gap is taken from every row, the last included, and a row must be higher
    // than it for the picture to have any size.
    const qreal altoImagen = alto - hueco * u;
    const qreal anchoImagen = altoImagen * 80 / 130; // the faces' own proportion
    for (int k = 0; k < numPosiciones; ++k) {
        const qreal y = inicio + k * alto;
        d.imagenes[std::size_t(k)] = QRectF(area.left(), y, anchoImagen, altoImagen);
        const qreal x = area.left() + anchoImagen + separacion * u;
        d.columnas[std::size_t(k)] = QRectF(x, y, area.right() - x, altoImagen);
    }
    return d;
}

// `porPunto` must match the resolution of the painter's device: the rectangles are scaled by it,
// but the fonts are set in points and scaled by the device, so a mismatch would make the text too
// large or too small for its place.
void pintarPagina(QPainter& p, const QRectF& area, qreal porPunto, const Lectura& lectura) {
    const qreal u = porPunto;
    const DisposicionPagina d = disponerPagina(area, porPunto);
    p.save();
    // The faces are rescaled to fit their rectangles, and without this hint they would look
    // jagged.
    p.setRenderHint(QPainter::SmoothPixmapTransform);

    p.setPen(Qt::black);
    p.setFont(letra(20, true));
    p.drawText(d.titulo, Qt::AlignLeft | Qt::AlignVCenter, tituloLectura);
    p.setPen(QColor(0x55, 0x55, 0x55));
    p.setFont(letra(11));
    p.drawText(d.fecha, Qt::AlignLeft | Qt::AlignVCenter, fechaLectura(lectura.cuando));
    // Pen widths are in the painter's units, not points, hence the factor: at 300 pixels per inch
    // the line is 3.125 pixels wide.
    p.setPen(QPen(QColor(0x99, 0x99, 0x99), 0.75 * u));
    p.drawLine(QPointF(area.left(), d.regla), QPointF(area.right(), d.regla));

    for (int k = 0; k < numPosiciones; ++k) {
        const PosicionLeida& pos = lectura.posiciones[std::size_t(k)];
        const QRectF& img = d.imagenes[std::size_t(k)];
        p.drawImage(img, cara(pos.numero, 2.0));

        // A copy, because its top moves down past each part drawn. setTop leaves the bottom in
        // place, so the text at the end gets just the height that remains.
        QRectF c = d.columnas[std::size_t(k)];
        p.setPen(QColor(0x7b, 0x2d, 0x26));
        p.setFont(letra(10, true));
        p.drawText(QRectF(c.left(), c.top(), c.width(), altoEncabezado * u),
                   Qt::AlignLeft | Qt::AlignTop, pos.titulo);
        c.setTop(c.top() + altoEncabezado * u);
        p.setPen(Qt::black);
        p.setFont(letra(14, true));
        p.drawText(QRectF(c.left(), c.top(), c.width(), altoNombre * u),
                   Qt::AlignLeft | Qt::AlignTop, pos.nombre);
        c.setTop(c.top() + altoNombre * u);
        p.setPen(QColor(0x22, 0x22, 0x22));
        p.setFont(letra(10.5));
        p.drawText(c, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, pos.texto);
    }
    p.restore();
}

QPageLayout paginaPorDefecto() {
    // Only the US system selects Letter; the UK imperial one is a separate value in QLocale and
    // gets A4.
    const bool pulgadas = QLocale().measurementSystem() == QLocale::ImperialUSSystem;
    return QPageLayout(QPageSize(pulgadas ? QPageSize::Letter : QPageSize::A4),
                       QPageLayout::Portrait, QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);
}

QByteArray pdf(const Lectura& lectura, const QPageLayout& pagina) {
    QBuffer datos;
    datos.open(QIODevice::WriteOnly);
    QPdfWriter pdf(&datos);
    // Resolution and layout are set before the painter is created, as that is when the first page
    // begins.
    pdf.setResolution(300);
    pdf.setPageLayout(pagina);
    pdf.setTitle(QStringLiteral("%1, %2").arg(tituloLectura, fechaLectura(lectura.cuando)));
    pdf.setCreator(QStringLiteral("Vironda"));
    QPainter p(&pdf);
    // The painter's origin is the corner of the printable area.
    const QRect area = pagina.paintRectPixels(pdf.resolution());
    // Only the size of the area is used, since its own corner would add the margins a second time.
    // At 300 pixels per inch a point is about 4.17 pixels, so the 30 point title band is 125 high.
    pintarPagina(p, QRectF(QPointF(0, 0), area.size()), pdf.resolution() / 72.0, lectura);
    // Ending the painter writes the closing parts of the PDF; the buffer is not a complete
    // document until then.
    p.end();
    return datos.data();
}

bool guardarPdf(const Lectura& lectura, const QString& ruta, const QPageLayout& pagina,
                QString& motivo) {
    // Made in memory first: Qt's PDF writer takes a short write for a whole one, and
    // would leave a cut file looking saved.
    const QByteArray datos = pdf(lectura, pagina);
#ifdef _WIN32
    // Each platform gets the path in its native form, wide characters on Windows and encoded bytes
    // elsewhere, so accented names reach the right file.
    const std::filesystem::path destino(ruta.toStdWString());
#else
    const std::filesystem::path destino(QFile::encodeName(ruta).toStdString());
#endif
    // The span only points into `datos`, which stays alive through the call. `motivo` is written
    // on failure alone and keeps its old content otherwise.
    const auto fallo = escribirArchivo(destino, std::span(datos.constData(), datos.size()));
    if (fallo)
        motivo = QString::fromStdString(explicar(*fallo));
    return !fallo;
}
