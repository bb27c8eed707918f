#include "CajaDeMensaje.h"

#include "Maximizado.h"

#include <QCoreApplication>
#include <QMessageBox>

namespace {
void mostrarCaja(QMessageBox::Icon icono, QWidget* padre, const QString& mensaje) {
    QMessageBox caja(icono, QCoreApplication::applicationName(), mensaje, QMessageBox::Ok, padre);
    admitirMaximizado(&caja);
    caja.exec();
}
} // namespace

void mostrarInformacion(QWidget* padre, const QString& mensaje) {
    mostrarCaja(QMessageBox::Information, padre, mensaje);
}

void mostrarErrorEnCaja(QWidget* padre, const QString& mensaje) {
    mostrarCaja(QMessageBox::Critical, padre, mensaje);
}
