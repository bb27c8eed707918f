#pragma once

// The reading window's own widgets, for assistive technology: its contents as five items.

#include <QWidget>

class QAccessibleInterface;
class QLabel;

// One position of the reading as a single item, reached with Tab and read as
// "<heading> <card name>. <text>" ("<heading> <text>" with no name). It lies over its row and draws
// nothing but a focus ring while it has the keyboard focus; clicks and the wheel pass through.
class ElementoLectura : public QWidget {
    Q_OBJECT
public:
    ElementoLectura(QWidget* parent, const QLabel* titulo, const QLabel* nombre,
                    const QLabel* texto);

    QString lectura() const;

    // Its accessible interface: its text and nothing more.
    static QAccessibleInterface* accesible(QWidget* w);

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

    static QAccessibleInterface* accesible(QWidget* w);
};
