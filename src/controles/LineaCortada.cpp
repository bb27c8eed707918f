#include "LineaCortada.h"

#include <QFontMetricsF>
#include <QTextLayout>

namespace {

// One unwrapped line of `texto`, its shaping kept for the questions asked of it afterwards.
struct Disposicion {
    QTextLayout layout;
    QTextLine linea;
    Disposicion(const QString& texto, const QFont& fuente) : layout(texto, fuente) {
        layout.setCacheEnabled(true);
        QTextOption opcion;
        opcion.setWrapMode(QTextOption::NoWrap);
        layout.setTextOption(opcion);
        layout.beginLayout();
        linea = layout.createLine();
        layout.endLayout();
    }
};

// Right-to-left text reorders what is kept when cut: Qt elides it and lays it out again.
bool tieneDerechaAIzquierda(const QString& texto) {
    for (const char32_t u : texto.toUcs4())
        switch (QChar::direction(u)) {
        case QChar::DirR:
        case QChar::DirAL:
        case QChar::DirRLE:
        case QChar::DirRLO:
        case QChar::DirRLI:
            return true;
        default:
            break;
        }
    return false;
}

} // namespace

LineaCortada cortarLinea(const QString& texto, const QFont& fuente, qreal ancho) {
    const QString elipsis(QChar(0x2026));
    Disposicion d(texto, fuente);
    LineaCortada c;
    c.ascenso = d.linea.ascent();
    c.corte = int(texto.size());
    if (d.linea.naturalTextWidth() <= ancho) {
        c.glifos = d.layout.glyphRuns();
        return c;
    }
    if (tieneDerechaAIzquierda(texto)) {
        const QString cortado = QFontMetricsF(fuente).elidedText(texto, Qt::ElideRight, ancho);
        Disposicion e(cortado, fuente);
        c.ascenso = e.linea.ascent();
        c.corte = int(cortado.size()) - (cortado.endsWith(elipsis) ? 1 : 0);
        c.glifos = e.layout.glyphRuns();
        return c;
    }
    // The longest start, whole characters only, that leaves room for the ellipsis.
    Disposicion e(elipsis, fuente);
    const qreal limite = ancho - e.linea.naturalTextWidth();
    if (limite < 0) { // not even the ellipsis fits: nothing drawn past the width
        c.corte = 0;
        return c;
    }
    c.corte = d.linea.xToCursor(limite);
    while (c.corte > 0 && d.linea.cursorToX(c.corte) > limite)
        c.corte = d.layout.previousCursorPosition(c.corte);
    if (c.corte > 0)
        c.glifos = d.layout.glyphRuns(0, c.corte);
    // Then the ellipsis, on the same baseline.
    const QPointF desplazamiento(d.linea.cursorToX(c.corte), c.ascenso - e.linea.ascent());
    for (QGlyphRun g : e.layout.glyphRuns()) {
        QList<QPointF> posiciones = g.positions();
        for (QPointF& q : posiciones)
            q += desplazamiento;
        g.setPositions(posiciones);
        c.glifos.push_back(g);
    }
    return c;
}
