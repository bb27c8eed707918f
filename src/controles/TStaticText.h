#pragma once

#include "Colores.h"

#include <QFont>
#include <QLabel>

// Where a label lays its text out in `letra`: its contents, less the indent a framed label
// keeps from the sides its text is aligned to; a TStaticText aligned to the left or the right
// keeps it from both.
QRect cajaDelTexto(const QLabel& etiqueta, const QFont& letra);

// A static text with a single-line border and its own background colour. Its text keeps to the
// text colour of that background, or to black or white where the desktop's palette pairs the
// two badly. It keeps to its box too: in a font wider than the windows were laid out in, a text
// that does not fit at its size is drawn smaller, and cut short with an ellipsis only if it does
// not fit even at the smallest readable size.
class TStaticText : public QLabel {
    Q_OBJECT
public:
    TStaticText(QWidget* parent, const QString& texto, ColorSistema fondo, const QFont& letra,
                Qt::Alignment alineacion = Qt::AlignLeft | Qt::AlignTop);

    // The text as drawn: text(), or its start and an ellipsis when it had to be cut short.
    // Like the size its font is drawn at, it follows a new text at the next paint.
    QString textoMostrado() const { return recortado.isEmpty() ? text() : recortado; }

protected:
    void changeEvent(QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    void ajustarColor();
    void ajustarLetra();
    bool cabe(const QFont& letra) const;
    QString recortar(const QFont& letra) const;
    ColorSistema fondo;
    QFont letraPrevista;
    QString recortado;
    QString ajustadoA; // the text the font was last fitted to
    bool ajustandoColor = false;
};
