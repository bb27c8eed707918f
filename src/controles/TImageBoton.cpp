#include "TImageBoton.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QFocusEvent>
#include <QKeyEvent>

TImageBoton::TImageBoton(QWidget* parent, bool centrada) : ConImagen(parent, centrada) {
    setCursor(Qt::PointingHandCursor);
    // Keyboard focus only: a click leaves the picture exactly as drawn.
    setFocusPolicy(Qt::TabFocus);
}

void TImageBoton::paintEvent(QPaintEvent* e) {
    ConImagen::paintEvent(e);
    if (hasFocus() && anillo) {
        // A strong ring: the style's dotted focus rect is lost on a busy picture.
        QPainter p(this);
        p.setPen(QPen(palette().color(QPalette::Highlight), 2));
        p.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
    }
}

void TImageBoton::focusInEvent(QFocusEvent* e) {
    // A window made active again gives the focus back as it was, ring or not.
    if (e->reason() != Qt::ActiveWindowFocusReason && e->reason() != Qt::PopupFocusReason)
        anillo = e->reason() != Qt::MouseFocusReason;
    ConImagen::focusInEvent(e);
}

void TImageBoton::keyPressEvent(QKeyEvent* e) {
    if (!anillo) {
        anillo = true;
        update();
    }
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && !e->isAutoRepeat()) {
        animateClick();
        return;
    }
    QAbstractButton::keyPressEvent(e);
}

namespace {

// The property that makes a button a card slot, and holds whether it is picked.
constexpr const char* propiedadElegida = "vironda_elegida";

// A picture button. A card slot (one marked by marcarRanura) is checked while
// its card is picked, and goes out as a check box: on AT-SPI Qt has no toggle
// button, and screen readers speak neither the checked state of a push button
// nor a changed name. The role is asked for each time because the interface
// can be made before the slot is marked.
class BotonAccesible : public QAccessibleWidget {
public:
    explicit BotonAccesible(QWidget* w) : QAccessibleWidget(w, QAccessible::Button) {}

    QAccessible::Role role() const override {
        return esRanura() ? QAccessible::CheckBox : QAccessible::Button;
    }
    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        if (esRanura()) {
            s.checkable = true;
            s.checked = ranuraMarcada(widget());
        }
        return s;
    }
    QStringList actionNames() const override {
        return QStringList{pressAction()} + QAccessibleWidget::actionNames();
    }
    void doAction(const QString& accion) override {
        // Deferred: the fifth pick opens a modal window, and the caller waits for the answer.
        if (accion == pressAction())
            static_cast<QAbstractButton*>(widget())->animateClick();
        else
            QAccessibleWidget::doAction(accion);
    }

private:
    bool esRanura() const { return widget()->property(propiedadElegida).isValid(); }
};

} // namespace

QAccessibleInterface* botonDeImagenAccesible(QWidget* boton) {
    return new BotonAccesible(boton);
}

void marcarRanura(QAbstractButton* ranura, bool elegida) {
    const QVariant antes = ranura->property(propiedadElegida);
    ranura->setProperty(propiedadElegida, elegida);
    if (antes.isValid() && antes.toBool() != elegida) {
        QAccessible::State cambio;
        cambio.checked = true;
        QAccessibleStateChangeEvent evento(ranura, cambio);
        QAccessible::updateAccessibility(&evento);
    }
}

bool ranuraMarcada(const QWidget* ranura) {
    return ranura->property(propiedadElegida).toBool();
}
