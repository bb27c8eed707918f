#pragma once

// The controls that show a built-in picture at the density of the screen their window is on:
// a picture, a picture the user can click, and a button with a glyph.

#include <QAbstractButton>
#include <QImage>
#include <QPainter>
#include <QPushButton>

#include <functional>

// Fills `rect` with the picture at its natural size: from the top-left corner,
// or centred and cut evenly on every side when `centrada`.
void pintarImagen(QPainter& p, const QRect& rect, const QImage& imagen, bool centrada);

// Where a picture control takes its picture from: the built-in picture for a device pixel ratio.
using OrigenImagen = std::function<QImage(qreal escala)>;

// Whether `imagen` is the density a window at device pixel ratio `escala` should show.
bool densidadAdecuada(const QImage& imagen, qreal escala);

// A control whose picture follows its window's density.
class SigueDensidad {
public:
    // Fetches the picture again if the window's density is no longer the one it was drawn for.
    virtual void seguirDensidad() = 0;

protected:
    ~SigueDensidad() = default;
};

// Makes every control of `ventana` that follows the density, hidden ones too, fetch its picture
// again when the window moves to a screen of another density. A scale change on the same screen
// only shows as a repaint, which each control checks for itself.
void seguirPantalla(QWidget* ventana);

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
        setPicture(origen(this->devicePixelRatioF()));
    }

    void seguirDensidad() override {
        const qreal escala = this->devicePixelRatioF();
        if (origen && !densidadAdecuada(imagen, escala))
            setPicture(origen(escala));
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

// A picture the user can click: hand cursor, tooltip, keyboard focus, and
// clicked() with itself as sender. A button to assistive technology.
class TImageBoton : public ConImagen<QAbstractButton> {
public:
    explicit TImageBoton(QWidget* parent, bool centrada = false);

protected:
    void paintEvent(QPaintEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
};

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
};
