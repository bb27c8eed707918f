/*
 * Lays out and paints a reading on a single page. disponerPagina turns sizes in points into
 * rectangles in device pixels, working down from the top edge, and pintarPagina draws into those
 * same rectangles, so position and drawing cannot drift apart. Both must get the same area and
 * scale for a caller to find where a picture was painted.
 */
#include "Pagina.h"

#include "Fuente.h"
#include "Imagenes.h"

#include <QLocale>
#include <QPainter>

namespace {

// The windows' family, in points.
QFont letra(qreal puntos, bool negrita = false) {
    // The 12 is only a starting size: setPointSizeF replaces it, and accepts fractions such as
    // 10.5.
    QFont f = fuente(12, negrita);
    f.setPointSizeF(puntos);
    return f;
}

// Heights of the page's parts, in points.
constexpr qreal altoTitulo = 30, altoFecha = 18, bajoFecha = 6, antesDeFilas = 10;
constexpr qreal hueco = 12;      // between one row's picture and the next
constexpr qreal separacion = 14; // between a picture and its texts
constexpr qreal altoEncabezado = 15, altoNombre = 21;

} // namespace

DisposicionPagina disponerPagina(const QRectF& area, qreal porPunto) {
    const qreal u = porPunto;
    DisposicionPagina d;
    d.titulo = QRectF(area.left(), area.top(), area.width(), altoTitulo * u);
    d.fecha = QRectF(area.left(), d.titulo.bottom(), area.width(), altoFecha * u);
    d.regla = d.fecha.bottom() + bajoFecha * u;
    const qreal inicio = d.regla + antesDeFilas * u;
    // The five rows share what is left under the rule. With u = 1 and an area 764 high, the top
    // parts take 30 + 18 + 6 + 10 = 64, each row gets 140 and its picture 128. An area of 124
    // points or less would leave the pictures no height.
    const qreal alto = (area.bottom() - inicio) / numPosiciones;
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

void pintarPagina(QPainter& p, const QRectF& area, qreal porPunto, const Lectura& lectura) {
    const qreal u = porPunto;
    const DisposicionPagina d = disponerPagina(area, porPunto);
    // Paired with restore() at the end, so the caller gets back its own pen, font and hints.
    p.save();
    p.setRenderHint(QPainter::SmoothPixmapTransform);

    p.setPen(Qt::black);
    // Fonts are sized in points, which the device turns into pixels by its own resolution;
    // porPunto has to match that resolution or the texts will not fit their rectangles.
    p.setFont(letra(20, true));
    p.drawText(d.titulo, Qt::AlignLeft | Qt::AlignVCenter, tituloLectura);
    p.setPen(QColor(0x55, 0x55, 0x55));
    p.setFont(letra(11));
    p.drawText(d.fecha, Qt::AlignLeft | Qt::AlignVCenter, fechaYOrigen(lectura));
    p.setPen(QPen(QColor(0x99, 0x99, 0x99), 0.75 * u));
    p.drawLine(QPointF(area.left(), d.regla), QPointF(area.right(), d.regla));

    for (int k = 0; k < numPosiciones; ++k) {
        const PosicionLeida& pos = lectura.posiciones[std::size_t(k)];
        const QRectF& img = d.imagenes[std::size_t(k)];
        p.drawImage(img, caraOVacia(pos.numero, 2.0));

        // A copy, since its top moves down past each text. setTop leaves the bottom in place, so
        // the reading text gets the column less 15 + 21 = 36 points.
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
    // Only the US system chooses Letter; QLocale has a separate value for the British one, which
    // gets A4.
    const bool pulgadas = QLocale().measurementSystem() == QLocale::ImperialUSSystem;
    return QPageLayout(QPageSize(pulgadas ? QPageSize::Letter : QPageSize::A4),
                       QPageLayout::Portrait, QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);
}
