#pragma once

// Small helpers shared by the widget tests.

#include "Aplicacion.h"
#include "Fuente.h"
#include "LecturaForm.h"
#include "TStaticText.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QMessageBox>
#include <QTest>
#include <QTextDocument>
#include <QTimer>
#include <QWidget>

#include <array>
#include <functional>
#include <type_traits>
#include <utility>

// Runs `accion` on the first modal widget that opens (a message box, the reading window)
// while this object lives, so that a test can go on past a blocking exec(): once it is the
// active window, with the keyboard, which on a busy machine comes a while after it opens. It
// stops with the test function that made it: a modal that never opened must not leave a timer
// behind whose action refers to a finished test.
class AlAbrirseModal {
public:
    explicit AlAbrirseModal(std::function<void(QWidget*)> accion) {
        temporizador.setInterval(10);
        QObject::connect(&temporizador, &QTimer::timeout, &temporizador,
                         [this, accion = std::move(accion)] {
                             QWidget* modal = QApplication::activeModalWidget();
                             if (modal && modal->isActiveWindow()) {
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

// What a message box says, in plain text: its paragraphs and lines, one a line.
inline QString textoDeCaja(const QMessageBox* caja) {
    if (caja->textFormat() != Qt::RichText)
        return caja->text();
    QTextDocument documento;
    documento.setHtml(caja->text());
    return documento.toPlainText();
}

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

// What runs out of a label's box, as drawn ("" when it all fits): judged after a paint, where a
// TStaticText fits a new text, in the box the label itself lays its text out in. A TStaticText
// may draw its text cut short, line by line.
inline QString seSale(QLabel* l) {
    l->grab();
    const auto* t = qobject_cast<const TStaticText*>(l);
    const QString texto = t ? t->textoMostrado() : l->text();
    int banderas = int(l->alignment());
    if (l->wordWrap() && texto == l->text())
        banderas |= Qt::TextWordWrap;
    const QRect caja = cajaDelTexto(*l, l->font());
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

// A reading window open over a main window, with a known deal: unshuffled, every slot holds the
// card of its number. The main window is a plain one of the real one's size and place, or the
// real one (TMainForm).
template <class Principal = QWidget> struct LecturaAbierta {
    Principal principal;
    vcartas baraja;
    TLecturaForm lectura{&principal};

    explicit LecturaAbierta(const std::array<std::int32_t, numPosiciones>& elegidas = {0, 1, 2, 3,
                                                                                       4}) {
        if constexpr (std::is_same_v<Principal, QWidget>)
            principal.setGeometry(100, 80, 627, 409);
        baraja.seleccion = elegidas;
        lectura.baraja = &baraja;
    }
    // Shows both windows; true once the reading is on screen.
    [[nodiscard]] bool abrir() {
        principal.show();
        lectura.show();
        return QTest::qWaitForWindowExposed(&lectura);
    }
};

// main() for a widget test: the application object and font the program uses.
#define VIRONDA_TEST_MAIN(Clase)                                                                   \
    int main(int argc, char** argv) {                                                              \
        Aplicacion app(argc, argv, QStringLiteral("Vironda"));                                     \
        QApplication::setFont(fuente(11));                                                         \
        Clase prueba;                                                                              \
        return QTest::qExec(&prueba, argc, argv);                                                  \
    }
