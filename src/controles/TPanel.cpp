#include "TPanel.h"

#include <QPainter>
#include <QStyleOption>

TPanel::TPanel(QWidget* parent, Bisel bisel) : QFrame(parent), bisel(bisel) {
    switch (bisel) {
    case ninguno:
        setFrameStyle(QFrame::NoFrame);
        break;
    case elevado:
        setFrameStyle(QFrame::Panel | QFrame::Raised);
        break;
    case hundido:
        setFrameStyle(QFrame::Panel | QFrame::Sunken);
        break;
    }
    setLineWidth(1);
}

// The bevel the style draws for a shaded panel (qDrawShadePanel), pixel for pixel, in whole
// rectangles: the style's lines are drawn a pixel at a time.
void TPanel::paintEvent(QPaintEvent*) {
    if (bisel == ninguno)
        return;
    QStyleOption opcion;
    opcion.initFrom(this);
    const QColor luz = opcion.palette.light().color();
    const QColor sombra = opcion.palette.dark().color();
    QPainter p(this);
    // In device pixels, where the bevel is as many pixels wide as the screen's scale.
    const qreal escala = p.device()->devicePixelRatio();
    p.scale(1 / escala, 1 / escala);
    const int w = qRound(width() * escala), h = qRound(height() * escala);
    const int grosor = qRound(escala);
    const QColor& arriba = bisel == elevado ? luz : sombra;
    const QColor& abajo = bisel == elevado ? sombra : luz;
    for (int i = 0; i < grosor; ++i) {
        p.fillRect(QRect(0, i, w - 1 - i, 1), arriba);                   // top
        p.fillRect(QRect(i, grosor - i, 1, h - 1 - grosor + i), arriba); // left
    }
    for (int i = 0; i < grosor; ++i) {
        p.fillRect(QRect(i, h - 1 - i, w - i, 1), abajo);          // bottom
        p.fillRect(QRect(w - 1 - i, i, 1, h - grosor - i), abajo); // right
    }
}
