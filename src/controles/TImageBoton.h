#pragma once

// A picture the user can click, and what assistive technology is told about it: a button, or
// a check box while it stands for a card slot.

#include "TImage.h"

#include <QAbstractButton>

class QAccessibleInterface;

// A picture the user can click: hand cursor, tooltip, keyboard focus, and
// clicked() with itself as sender. A button to assistive technology.
class TImageBoton : public ConImagen<QAbstractButton> {
public:
    explicit TImageBoton(QWidget* parent, bool centrada = false);

protected:
    void paintEvent(QPaintEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;

private:
    // Its focus ring is drawn once the keyboard has brought the focus here or been used here:
    // a window that opens with the focus on it looks as it was drawn.
    bool anillo = false;
};

// The accessible interface of a picture button. It has no class of its own to Qt: its factory
// meets it as a QAbstractButton, which Qt's own buttons never are.
QAccessibleInterface* botonDeImagenAccesible(QWidget* boton);

// Marks a card slot as a button that is checked while its card is picked, and
// tells assistive technology when that changes.
void marcarRanura(QAbstractButton* ranura, bool elegida);

// True while marcarRanura() last said the slot was picked.
bool ranuraMarcada(const QWidget* ranura);
