#include "AvisoBreve.h"

#include <QEvent>

AvisoBreve::AvisoBreve(QWidget* parent) : QLabel(parent) {
    setTextFormat(Qt::PlainText);
    setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    hide();
    reloj.setSingleShot(true);
    connect(&reloj, &QTimer::timeout, this, &QWidget::hide);
    espera.setSingleShot(true);
    connect(&espera, &QTimer::timeout, this, &AvisoBreve::presentar);
}

void AvisoBreve::mostrar(const QString& texto) {
    pendiente = texto;
    if (window()->isActiveWindow()) {
        presentar();
    } else {
        window()->installEventFilter(this); // once, however many times it is installed
        espera.start(esperaMaxima);
    }
}

bool AvisoBreve::eventFilter(QObject* objeto, QEvent* evento) {
    if (objeto == window() && evento->type() == QEvent::WindowActivate) {
        objeto->removeEventFilter(this);
        espera.stop();
        // After the activation has given the focus back, which a screen reader reads first.
        QMetaObject::invokeMethod(this, &AvisoBreve::presentar, Qt::QueuedConnection);
    }
    return QLabel::eventFilter(objeto, evento);
}

void AvisoBreve::presentar() {
    window()->removeEventFilter(this);
    espera.stop();
    setText(pendiente);
    setAccessibleName(pendiente);
    // Shown anew, so that a second message, or the same one again, is announced as well.
    hide();
    show();
    reloj.start(duracion);
}
