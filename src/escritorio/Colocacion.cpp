/*
 * Recognises Wayland by Qt's platform name and returns activation to modals.
 */
#include "Colocacion.h"

#include <QApplication>
#include <QWidget>

bool colocaElCompositor() {
    // A prefix test, so that variants such as "wayland-egl" match too.
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

void devolverActivacionAlModal(QWidget* bloqueada) {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || modal == bloqueada->window() || !modal->isVisible())
        return;
    modal->raise();
    modal->activateWindow();
}
