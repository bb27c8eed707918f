#pragma once

// Small helpers shared by the widget tests.

#include "Controles.h"
#include "Plataforma.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <utility>

// Runs `accion` on the first modal widget that opens (a message box, the reading window)
// while this object lives, so that a test can go on past a blocking exec(). It stops with
// the test function that made it: a modal that never opened must not leave a timer behind
// whose action refers to a finished test.
class AlAbrirseModal {
public:
    explicit AlAbrirseModal(std::function<void(QWidget*)> accion) {
        temporizador.setInterval(10);
        QObject::connect(&temporizador, &QTimer::timeout, &temporizador,
                         [this, accion = std::move(accion)] {
                             if (QWidget* modal = QApplication::activeModalWidget()) {
                                 temporizador.stop();
                                 accion(modal);
                             }
                         });
        temporizador.start();
    }
    AlAbrirseModal(const AlAbrirseModal&) = delete;
    AlAbrirseModal& operator=(const AlAbrirseModal&) = delete;

private:
    QTimer temporizador;
};

// Sets `destino` for the rest of the scope and puts the old value back at its end.
template <class T> class Cambio {
public:
    Cambio(T& destino, T valor)
        : destino(destino), antes(std::exchange(destino, std::move(valor))) {}
    ~Cambio() { destino = std::move(antes); }
    Cambio(const Cambio&) = delete;
    Cambio& operator=(const Cambio&) = delete;

private:
    T& destino;
    T antes;
};

// Centre of `w` in the coordinates of its top-level window.
inline QPoint centroEnVentana(const QWidget* w) {
    return w->mapTo(w->window(), w->rect().center());
}

// Where a label draws its text: its contents, less the indent (half an x) that a framed label
// keeps from the sides its text is aligned to.
inline QRect cajaDeTexto(const QLabel* l) {
    QRect caja = l->contentsRect();
    if (l->frameWidth() > 0 && l->indent() < 0) {
        const int x = l->fontMetrics().horizontalAdvance(QLatin1Char('x')) / 2;
        const Qt::Alignment a = l->alignment();
        caja.adjust(a & Qt::AlignLeft ? x : 0, a & Qt::AlignTop ? x : 0,
                    a & Qt::AlignRight ? -x : 0, a & Qt::AlignBottom ? -x : 0);
    }
    return caja;
}

// What runs out of a label's box, as drawn ("" when it all fits). A TStaticText may draw its
// text cut short, line by line.
inline QString seSale(const QLabel* l) {
    const auto* t = qobject_cast<const TStaticText*>(l);
    const QString texto = t ? t->textoMostrado() : l->text();
    int banderas = int(l->alignment());
    if (l->wordWrap() && texto == l->text())
        banderas |= Qt::TextWordWrap;
    const QRect caja = cajaDeTexto(l);
    const QRect usado = l->fontMetrics().boundingRect(caja, banderas, texto);
    if (texto.isEmpty() || caja.contains(usado))
        return QString();
    return QStringLiteral("«%1» takes %2×%3 in %4×%5 at %6 px")
        .arg(texto)
        .arg(usado.width())
        .arg(usado.height())
        .arg(caja.width())
        .arg(caja.height())
        .arg(l->font().pixelSize());
}

// main() for a widget test: the application object and font the program uses.
#define VIRONDA_TEST_MAIN(Clase)                                                                   \
    int main(int argc, char** argv) {                                                              \
        Aplicacion app(argc, argv, QStringLiteral("Vironda"));                                     \
        QApplication::setFont(fuente(11));                                                         \
        Clase prueba;                                                                              \
        return QTest::qExec(&prueba, argc, argv);                                                  \
    }
