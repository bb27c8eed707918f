#pragma once

// The few widget roles the two windows are built from: pictures, clickable
// pictures, bordered texts, bevelled panels and a glyph button.

#include <QAbstractButton>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPalette>
#include <QPushButton>

// Fills `rect` with the picture at its natural size: from the top-left corner,
// or centred and cut evenly on every side when `centrada`.
void pintarImagen(QPainter& p, const QRect& rect, const QImage& imagen, bool centrada);

// What the two picture controls share: the picture, shown at its natural size
// (the control takes that size) or centred in the control and cut evenly.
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
    // The copy shares the pixels until either side changes: cheap and independent.
    template <class Otro> void copyPicture(const Otro& origen) { setPicture(origen.picture()); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        pintarImagen(p, this->rect(), imagen, centrada);
    }

private:
    QImage imagen;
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
// the dialog it sits in with `resultado`.
class TBitBtn : public QPushButton {
    Q_OBJECT
public:
    TBitBtn(QWidget* parent, const QString& texto, const QImage& glifo, int resultado);
};

// A font of the program's sans family at a pixel size: the first installed of Liberation Sans,
// which the windows are laid out in, and Arimo, which has the same metrics; else the desktop's
// own sans serif.
QFont fuente(int pixeles, bool negrita = false);
