#include "TStaticText.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>
#include <QTextLayout>

#include <algorithm>

namespace {
// Below this a text is no longer comfortable to read: it is cut short instead.
constexpr int pixelesMinimos = 8;
} // namespace

TStaticText::TStaticText(QWidget* parent, const QString& texto, ColorSistema fondo,
                         const QFont& letra, Qt::Alignment alineacion)
    : QLabel(texto, parent), fondo(fondo), letraPrevista(letra) {
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(1);
    setBackgroundRole(rolesDe(fondo).fondo);
    setForegroundRole(rolesDe(fondo).texto);
    setAutoFillBackground(true);
    setFont(letra);
    setAlignment(alineacion);
    setWordWrap(true);
    setTextFormat(Qt::PlainText);
    ajustarColor();
}

QRect cajaDelTexto(const QLabel& etiqueta, const QFont& letra) {
    const int margen = etiqueta.margin();
    QRect caja = etiqueta.contentsRect().adjusted(margen, margen, -margen, -margen);
    int sangria = etiqueta.indent();
    if (sangria < 0 && etiqueta.frameWidth() > 0)
        sangria = QFontMetrics(letra).horizontalAdvance(u'x') / 2 - margen;
    if (sangria > 0) {
        Qt::Alignment a = etiqueta.alignment();
        // A TStaticText keeps the indent on the other side too, so that a wrapped line stops
        // as far from one border as it starts from the other.
        if (qobject_cast<const TStaticText*>(&etiqueta) && (a & Qt::AlignHorizontal_Mask) != 0 &&
            !(a & (Qt::AlignHCenter | Qt::AlignJustify)))
            a |= Qt::AlignLeft | Qt::AlignRight;
        caja.adjust(a & Qt::AlignLeft ? sangria : 0, a & Qt::AlignTop ? sangria : 0,
                    a & Qt::AlignRight ? -sangria : 0, a & Qt::AlignBottom ? -sangria : 0);
    }
    return caja;
}

bool TStaticText::cabe(const QFont& letra) const {
    if (text().isEmpty())
        return true;
    const QRect caja = cajaDelTexto(*this, letra);
    return caja.contains(QFontMetrics(letra).boundingRect(
        caja, int(alignment()) | (wordWrap() ? Qt::TextWordWrap : 0), text()));
}

// As many lines as fit the box, the last one ending in an ellipsis.
QString TStaticText::recortar(const QFont& letra) const {
    const QRect caja = cajaDelTexto(*this, letra);
    const QFontMetrics medida(letra);
    QString texto = text();
    texto.replace(u'\n', QChar::LineSeparator);
    QTextLayout capa(texto, letra);
    QTextOption opcion;
    opcion.setWrapMode(wordWrap() ? QTextOption::WordWrap : QTextOption::NoWrap);
    capa.setTextOption(opcion);
    QStringList lineas;
    capa.beginLayout();
    for (QTextLine linea = capa.createLine(); linea.isValid(); linea = capa.createLine()) {
        linea.setLineWidth(caja.width());
        QString parte = texto.mid(linea.textStart(), linea.textLength());
        while (!parte.isEmpty() && parte.back().isSpace())
            parte.chop(1); // the space or line break it was broken at
        lineas << parte;
    }
    capa.endLayout();
    QString recorte;
    for (qsizetype n = lineas.size(); n >= 1; --n) {
        QStringList primeras = lineas.mid(0, n - 1);
        primeras << medida.elidedText(lineas.mid(n - 1).join(u' '), Qt::ElideRight, caja.width());
        recorte = primeras.join(u'\n');
        if (caja.contains(medida.boundingRect(caja, int(alignment()), recorte)))
            break;
    }
    return recorte;
}

// Starts from the designed size each time, so that a text that fits again grows back.
void TStaticText::ajustarLetra() {
    ajustadoA = text();
    QFont letra = letraPrevista;
    const int minimo = std::min(letra.pixelSize(), pixelesMinimos);
    bool cabido = cabe(letra);
    while (!cabido && letra.pixelSize() > minimo) {
        letra.setPixelSize(letra.pixelSize() - 1);
        cabido = cabe(letra);
    }
    if (font().pixelSize() != letra.pixelSize())
        QLabel::setFont(letra);
    const QString antes = recortado;
    recortado = cabido ? QString() : recortar(letra);
    if (recortado != antes)
        update();
}

void TStaticText::resizeEvent(QResizeEvent* e) {
    QLabel::resizeEvent(e);
    ajustarLetra();
}

// Painted here rather than by QLabel, which lays a text out in its box less the indent on the
// aligned side only.
void TStaticText::paintEvent(QPaintEvent* e) {
    // QLabel::setText is not virtual, but a new text is always painted: fitted here, it is
    // fitted whoever set it, and before it is seen.
    if (text() != ajustadoA)
        ajustarLetra();
    QFrame::paintEvent(e);
    int banderas = int(alignment()) | Qt::TextForceLeftToRight;
    if (recortado.isEmpty() && wordWrap())
        banderas |= Qt::TextWordWrap;
    QPainter p(this);
    style()->drawItemText(&p, cajaDelTexto(*this, font()), banderas, palette(), isEnabled(),
                          textoMostrado(), foregroundRole());
}

void TStaticText::changeEvent(QEvent* e) {
    QLabel::changeEvent(e);
    if (e->type() == QEvent::PaletteChange && !ajustandoColor)
        ajustarColor();
}

// Only the text colour is ever set here, where the inherited one would not read, and the
// inactive window's colours, to the active one's: the system colours these boxes are painted
// in do not change with the window's focus, but Windows' palette turns a highlight's text,
// which one of them lies on, black in an inactive window. Everything else follows the
// desktop's palette as it changes.
void TStaticText::ajustarColor() {
    const QPalette heredada = parentWidget() ? parentWidget()->palette() : QApplication::palette();
    const RolesDeColor roles = rolesDe(fondo);
    const QColor colorFondo = heredada.color(QPalette::Active, roles.fondo);
    const QColor texto = textoLegible(heredada.color(QPalette::Active, roles.texto), colorFondo);
    QPalette propia;
    for (const auto grupo : {QPalette::Active, QPalette::Inactive}) {
        if (heredada.color(grupo, roles.fondo) != colorFondo)
            propia.setColor(grupo, roles.fondo, colorFondo);
        if (heredada.color(grupo, roles.texto) != texto)
            propia.setColor(grupo, roles.texto, texto);
    }
    if (propia.resolveMask() == 0 && !testAttribute(Qt::WA_SetPalette))
        return; // the usual case: nothing to set, nothing to undo
    ajustandoColor = true;
    setPalette(propia); // an empty one goes back to the inherited palette
    ajustandoColor = false;
}
