#pragma once

// The picture control, and what it shares with the picture button (TImageBoton.h).

#include "Densidad.h"

#include <QImage>
#include <QPainter>
#include <QWidget>

// Fills `rect` with the picture at its natural size: from the top-left corner,
// or centred and cut evenly on every side when `centrada`.
void pintarImagen(QPainter& p, const QRect& rect, const QImage& imagen, bool centrada);

// What the two picture controls share: the picture, shown at its natural size
// (the control takes that size) or centred in the control and cut evenly. Given
// an origin, the control fetches the picture for its window's current density,
// and again whenever that density changes (another screen, another scale).
template <class Base> class ConImagen : public Base, public SigueDensidad {
public:
    explicit ConImagen(QWidget* parent, bool centrada) : Base(parent), centrada(centrada) {}

    const QImage& picture() const { return imagen; }
    void setPicture(const QImage& nueva) {
        imagen = nueva;
        if (!centrada && !imagen.isNull())
            this->resize(imagen.deviceIndependentSize().toSize());
        this->update();
    }
    void setOrigen(OrigenImagen nuevo) {
        origen = std::move(nuevo);
        setPicture(imagenDe(origen, this->devicePixelRatioF()));
    }

    void seguirDensidad() override {
        const qreal escala = this->devicePixelRatioF();
        if (origen && !densidadAdecuada(imagen, escala))
            setPicture(imagenDe(origen, escala));
    }

protected:
    void paintEvent(QPaintEvent*) override {
        // A scale change on the same screen only shows as a repaint at the new density.
        seguirDensidad();
        QPainter p(this);
        pintarImagen(p, this->rect(), imagen, centrada);
    }

private:
    QImage imagen;
    OrigenImagen origen;
    bool centrada;
};

// A picture control.
class TImage : public ConImagen<QWidget> {
public:
    explicit TImage(QWidget* parent, bool centrada = false) : ConImagen(parent, centrada) {}
};
