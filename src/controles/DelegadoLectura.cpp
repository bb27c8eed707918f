/*
 * Paints a reading as a list row: card faces at the left, then lines of text cut to the width that
 * remains. The paint method reads the row from the model by role, takes its colours from the style
 * option, and gets faces and shaped lines from two caches, so a repaint of unchanged rows does
 * little work. The face cache is shared by all delegates and grows with the cards and scales seen;
 * the line cache belongs to one delegate and is bounded.
 */
#include "DelegadoLectura.h"

#include "Colores.h"
#include "Imagenes.h"

#include <QHash>
#include <QPainter>

namespace {

QFont negrita(QFont f) {
    f.setBold(true);
    return f;
}

} // namespace

QImage caraPequena(int numero, qreal escala) {
    if (numero < 0 || numero >= numCaras)
        return QImage();
    // Plain statics, as the pictures' own: the GUI thread only.
    static QHash<std::pair<int, int>, QImage> guardadas;
    // The scale is keyed in hundredths, 1.25 as 125, so tiny floating-point differences do not
    // make a second picture.
    const std::pair<int, int> clave(numero, qRound(escala * 100));
    if (const auto it = guardadas.constFind(clave); it != guardadas.cend())
        return *it;
    QImage cara = caraOVacia(numero, escala);
    if (!cara.isNull()) {
        // At scale 1.25, 24 x 39 becomes 30 x 49 real pixels; the ratio set below makes them draw
        // at the row's size again.
        const QSize pixeles = (QSizeF(DelegadoLectura::lado) * escala).toSize();
        cara = cara.scaled(pixeles, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        cara.setDevicePixelRatio(escala);
    }
    // A null picture is kept too, so a face that could not be had is not asked for again at that
    // scale.
    guardadas.insert(clave, cara);
    return cara;
}

std::pair<QColor, QColor> DelegadoLectura::colores(const QStyleOptionViewItem& o) {
    // Disabled is tested first, so it wins over an active window.
    const QPalette::ColorGroup grupo = !(o.state & QStyle::State_Enabled) ? QPalette::Disabled
                                       : (o.state & QStyle::State_Active) ? QPalette::Normal
                                                                          : QPalette::Inactive;
    const bool elegida = o.state & QStyle::State_Selected;
    const QColor fondo = o.palette.color(grupo, elegida ? QPalette::Highlight : QPalette::Base);
    const QColor texto =
        o.palette.color(grupo, elegida ? QPalette::HighlightedText : QPalette::Text);
    return {fondo, textoLegible(texto, fondo)};
}

const LineaCortada& DelegadoLectura::cortada(const QString& texto, const QFont& fuente,
                                             int ancho) const {
    // The weight is part of the key: the same text in bold and in normal would otherwise push each
    // other out at every paint.
    const QString clave = (fuente.bold() ? QLatin1Char('b') : QLatin1Char('n')) + texto;
    Guardada* g = lineas.object(clave);
    // Width and font are compared, not keyed, so resizing replaces a text's entry instead of
    // adding one for each width.
    if (!g || g->ancho != ancho || g->fuente != fuente) {
        g = new Guardada{cortarLinea(texto, fuente, ancho), fuente, ancho};
        // The cache owns the entry and deletes the one it replaces. A later insertion may evict
        // this one, so the returned reference is to be used before the next call.
        lineas.insert(clave, g);
    }
    return g->linea;
}

QSize DelegadoLectura::sizeHint(const QStyleOptionViewItem& opcion, const QModelIndex&) const {
    // With a line spacing of 15, the lines need 45, more than a face's 39, and the row is 45 + 8 =
    // 53 high.
    const int lineas = 3 * QFontMetrics(opcion.font).lineSpacing();
    return {5 * lado.width() + 4 * entreCaras + trasCaras + 200,
            std::max(lado.height(), lineas) + 2 * margen};
}

// The row draws its own background: a style's themed selection (Windows') is a light tint that
// the palette's highlighted text does not read on.
void DelegadoLectura::paint(QPainter* p, const QStyleOptionViewItem& opcion,
                            const QModelIndex& i) const {
    QStyleOptionViewItem o = opcion;
    initStyleOption(&o, i);
    const auto [fondo, tinta] = colores(o);
    const QRect r = o.rect;
    p->save();
    p->fillRect(r, fondo);

    const qreal escala = p->device()->devicePixelRatioF();
    const QList<int> cartas = i.data(RolFila::cartas).value<QList<int>>();
    const int arriba = r.top() + (r.height() - lado.height()) / 2;
    int x = r.left() + margen;
    for (int k = 0; k < 5; ++k, x += lado.width() + entreCaras) {
        const QRect caja(QPoint(x, arriba), lado);
        // A list shorter than five yields -1 for the missing places, which gives a null face and
        // so the dotted box.
        const QImage cara = caraPequena(cartas.value(k, -1), escala);
        if (cara.isNull()) { // a card that could not be read: its place, empty
            p->setPen(QPen(tinta, 1, Qt::DotLine));
            p->drawRect(QRectF(caja).adjusted(0.5, 0.5, -0.5, -0.5));
        } else {
            p->drawImage(caja.topLeft(), cara);
        }
    }

    // The three lines, centred as a block beside the faces.
    const int izquierda = r.left() + inicioLineas;
    // A row 300 wide starting at 0 leaves 299 - 4 - 142 = 153; a narrow one can go below zero, and
    // its lines are then skipped.
    const int ancho = r.right() - margen - izquierda;
    const QFontMetrics m(o.font);
    const QString textos[] = {i.data(Qt::DisplayRole).toString(),
                              i.data(RolFila::pregunta).toString(),
                              i.data(RolFila::notas).toString()};
    int y = r.top() + (r.height() - 3 * m.lineSpacing()) / 2;
    p->setPen(tinta);
    // The step down is in the loop header, so an empty line still keeps its place.
    for (int n = 0; n < 3; ++n, y += m.lineSpacing()) {
        if (textos[n].isEmpty() || ancho <= 0)
            continue;
        const QFont f = n == 0 ? negrita(o.font) : o.font;
        const LineaCortada& linea = cortada(textos[n], f, ancho);
        // The baseline comes from the row's font and the line's own ascent is taken off it, so
        // bold or substitute fonts still sit on evenly spaced baselines.
        const int base = y + m.ascent();
        const QPointF origen(izquierda, base - linea.ascenso);
        for (const QGlyphRun& g : linea.glifos)
            p->drawGlyphRun(origen, g);
    }

    if (o.state & QStyle::State_HasFocus) {
        p->setPen(QPen(tinta, 1, Qt::DotLine));
        p->drawRect(QRectF(r).adjusted(1.5, 1.5, -1.5, -1.5));
    }
    p->restore();
}
