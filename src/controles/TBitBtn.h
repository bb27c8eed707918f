#pragma once

#include "Densidad.h"

#include <QPushButton>

// A push button with a two-frame glyph (normal, then disabled) whose click ends
// the dialog it sits in with `resultado`. The glyph follows the window's density.
class TBitBtn : public QPushButton, public SigueDensidad {
    Q_OBJECT
public:
    TBitBtn(QWidget* parent, const QString& texto, OrigenImagen glifo, int resultado);

    const QImage& glyph() const { return glifo; }
    void seguirDensidad() override;

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    void ponerGlifo();
    OrigenImagen origen;
    QImage glifo;
    qreal escalaDelGlifo = 0; // the scale the glyph was fetched for
};
