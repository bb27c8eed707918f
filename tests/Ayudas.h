#pragma once

// Small helpers shared by the widget tests.

#include "Controles.h"
#include "Plataforma.h"

#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <QWidget>

#include <functional>

// Runs `accion` on the next modal widget that opens (a message box, the
// reading window), so that a test can go on past a blocking exec().
inline void alAbrirseModal(std::function<void(QWidget*)> accion) {
    auto* t = new QTimer(qApp);
    t->setInterval(10);
    QObject::connect(t, &QTimer::timeout, t, [t, accion] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            t->stop();
            t->deleteLater();
            accion(modal);
        }
    });
    t->start();
}

// Centre of `w` in the coordinates of its top-level window.
inline QPoint centroEnVentana(const QWidget* w) {
    return w->mapTo(w->window(), w->rect().center());
}

// main() for a widget test: the application object and font the program uses.
#define VIRONDA_TEST_MAIN(Clase)                                                                   \
    int main(int argc, char** argv) {                                                              \
        Aplicacion app(argc, argv, QStringLiteral("Vironda"));                                     \
        QApplication::setFont(fuente(11));                                                         \
        Clase prueba;                                                                              \
        return QTest::qExec(&prueba, argc, argv);                                                  \
    }
