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

// The look of the old system colours, taken from the current palette: a background, and the
// text drawn on it.
enum class ColorSistema { btnFace, infoBk, btnHighlight, captionText, inactiveCaptionText };
QPalette::ColorRole rolDe(ColorSistema color);
QPalette::ColorRole rolTextoDe(ColorSistema color);

// The contrast ratio of two colours, from 1 (the same) to 21 (black and white), as WCAG
// defines it.
double contraste(const QColor& a, const QColor& b);
// `texto` if it reads on `fondo` (4.5:1, WCAG AA), else black or white, whichever reads better.
QColor textoLegible(const QColor& texto, const QColor& fondo);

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

    // Sets the text at the size that fits. QLabel::setText is not virtual: call this one.
    void setText(const QString& texto);
    // The text as drawn: text(), or its start and an ellipsis when it had to be cut short.
    QString textoMostrado() const { return recortado.isEmpty() ? text() : recortado; }

protected:
    void changeEvent(QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    // Where the label lays its text out in `letra`: the contents, less the indent a framed
    // label keeps from the sides its text is aligned to.
    QRect cajaDelTexto(const QFont& letra) const;
    void ajustarColor();
    void ajustarLetra();
    bool cabe(const QFont& letra) const;
    QString recortar(const QFont& letra) const;
    ColorSistema fondo;
    QFont letraPrevista;
    QString recortado;
    bool ajustandoColor = false;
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

// A font of the program's sans family at a pixel size: the first installed of Liberation Sans,
// which the windows are laid out in, and Arimo, which has the same metrics; else the desktop's
// own sans serif.
QFont fuente(int pixeles, bool negrita = false);
