#pragma once

// The few widget roles the two windows are built from: pictures, clickable
// pictures, bordered texts, bevelled panels and a glyph button.

#include <QAbstractButton>
#include <QEvent>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPalette>
#include <QPushButton>

#include <functional>

// Fills `rect` with the picture at its natural size: from the top-left corner,
// or centred and cut evenly on every side when `centrada`.
void pintarImagen(QPainter& p, const QRect& rect, const QImage& imagen, bool centrada);

// Where a picture control takes its picture from: the built-in picture for a device pixel ratio.
using OrigenImagen = std::function<QImage(qreal escala)>;

// Whether `imagen` is the density a window at device pixel ratio `escala` should show.
bool densidadAdecuada(const QImage& imagen, qreal escala);

// What the two picture controls share: the picture, shown at its natural size
// (the control takes that size) or centred in the control and cut evenly. Given
// an origin, the control fetches the picture for its window's current density,
// and again whenever that density changes (another screen, another scale).
template <class Base> class ConImagen : public Base {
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

protected:
    bool event(QEvent* e) override {
        // A move to another screen reaches every widget of the window, hidden ones too.
        if (e->type() == QEvent::ScreenChangeInternal)
            seguirDensidad();
        return Base::event(e);
    }
    void paintEvent(QPaintEvent*) override {
        // A scale change on the same screen only shows as a repaint at the new density.
        seguirDensidad();
        QPainter p(this);
        pintarImagen(p, this->rect(), imagen, centrada);
    }

private:
    void seguirDensidad() {
        const qreal escala = this->devicePixelRatioF();
        if (origen && !densidadAdecuada(imagen, escala))
            setPicture(origen(escala));
    }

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

// The look of the old system colours, taken from the current palette.
enum class ColorSistema { btnFace, infoBk, btnHighlight, captionText, inactiveCaptionText };
QPalette::ColorRole rolDe(ColorSistema color);

// A static text with a single-line border and its own background colour.
class TStaticText : public QLabel {
    Q_OBJECT
public:
    TStaticText(QWidget* parent, const QString& texto, ColorSistema fondo, const QFont& letra,
                Qt::Alignment alineacion = Qt::AlignLeft | Qt::AlignTop);
};

// A panel with a one-pixel bevel.
class TPanel : public QFrame {
    Q_OBJECT
public:
    enum Bisel { ninguno, elevado, hundido };
    TPanel(QWidget* parent, Bisel bisel);
};

// A push button with a two-frame glyph (normal, then disabled) whose click ends
// the dialog it sits in with `resultado`. The glyph follows the window's density.
class TBitBtn : public QPushButton {
    Q_OBJECT
public:
    TBitBtn(QWidget* parent, const QString& texto, OrigenImagen glifo, int resultado);

    const QImage& glyph() const { return glifo; }

protected:
    bool event(QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    void ponerGlifo();
    OrigenImagen origen;
    QImage glifo;
};

// A font of the program's sans family at a pixel size.
QFont fuente(int pixeles, bool negrita = false);
