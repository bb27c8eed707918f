#pragma once

// What a screen reader is told about the two windows: roles that say what each
// widget is, the picked state of a card, and the reading as five items.

#include <QWidget>

class QAbstractButton;
class QLabel;

// Installs the accessible interfaces of the program's own widgets. Call it once,
// before the first window is created.
void instalarAccesibilidad();

// Marks a card slot as a button that is checked while its card is picked, and
// tells assistive technology when that changes.
void marcarRanura(QAbstractButton* ranura, bool elegida);

// True while marcarRanura() last said the slot was picked.
bool ranuraMarcada(const QWidget* ranura);

// Call as a message box over `ventana` opens. When the box is gone and the window is active
// again, a screen reader hears the window's focus first, and so says only where it lands,
// not the window's title and description again.
void focoAntesQueVentana(QWidget* ventana);

// One position of the reading as a single item, reached with Tab and read as
// "<heading> <card name>. <text>". It lies over its row and draws nothing but a
// focus ring while it has the keyboard focus; clicks and the wheel pass through.
class ElementoLectura : public QWidget {
    Q_OBJECT
public:
    ElementoLectura(QWidget* parent, const QLabel* titulo, const QLabel* nombre,
                    const QLabel* texto);

    QString lectura() const;

protected:
    void paintEvent(QPaintEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;

private:
    const QLabel* titulo;
    const QLabel* nombre;
    const QLabel* texto;
};

// The scrolled contents of the reading. To assistive technology it holds only
// its ElementoLectura items, so that no heading, name or text is met twice.
class ContenidoLectura : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;
};
