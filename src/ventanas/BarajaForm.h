#pragma once

#include "Baraja.h"
#include "OcultarEnWayland.h"
#include "TImage.h"
#include "TPanel.h"
#include "TStaticText.h"

#include <QAbstractButton>
#include <QWidget>

#include <array>
#include <optional>

class QAccessibleInterface;

// A small face of "La baraja", one of 22 choices of which one is chosen: framed, in the
// highlight colour, and the one Tab stops at. To screen readers a radio button.
class CaraPequena : public QAbstractButton {
    Q_OBJECT
public:
    CaraPequena(QWidget* parent, int numero);

    bool elegida() const { return esLaElegida; }
    void setElegida(bool si);

    static QAccessibleInterface* accesible(QWidget* w);

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    int numero;
    bool esLaElegida = false;
    QImage imagen;
};

// One of the chosen card's five texts, a stop for Tab, read as "<heading>: <text>" alone.
class TextoDeCarta : public TStaticText {
    Q_OBJECT
public:
    TextoDeCarta(QWidget* parent, const QFont& letra);

    static QAccessibleInterface* accesible(QWidget* w);

protected:
    void paintEvent(QPaintEvent* e) override;
};

// "La baraja": the 22 faces face up in the deck's order, to learn from. One card is chosen;
// its face stands larger below the others, with its name and its text for each of the five
// positions. Arrow keys, Home, End and a click choose; Tab goes from the chosen face through
// its five texts and back; Escape closes. Not modal: the main window goes on working beside it.
class TBarajaForm : public OcultableEnWayland<QWidget> {
    Q_OBJECT
public:
    explicit TBarajaForm(QWidget* principal);

    std::array<QAbstractButton*, numCartas> caras; // the small faces, card number order
    TPanel* PanelCarta;
    TImage* cara; // the chosen card's face, at its full size
    TStaticText* nombre;
    std::array<TStaticText*, numPosiciones> titulos;
    std::array<TStaticText*, numPosiciones> textos;

    int elegida() const { return numero; }
    // Chooses card `n` (0..21) and gives its small face the keyboard focus.
    void elegir(int n);
    // Shows the window with `carta` chosen, the first card if none is given. If it is open
    // already, brings it forward, with `carta` chosen if one is given.
    void abrir(std::optional<int> carta = std::nullopt);

    // The catalogue read here.
    const vcartas baraja;

protected:
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void colocarJuntoA(const QWidget* principal);
    int numero = -1;
};
