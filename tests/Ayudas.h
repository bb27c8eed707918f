#pragma once

// Small helpers shared by the widget tests.

#include "Aplicacion.h"
#include "Colores.h"
#include "Fuente.h"
#include "LecturaForm.h"
#include "TStaticText.h"

#include <QAbstractItemView>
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

// The same for the first modal widget of class T that opens: over another modal window, which
// is the active modal until the new one shows.
template <class T> class AlAbrirse {
public:
    explicit AlAbrirse(std::function<void(T*)> accion) {
        temporizador.setInterval(10);
        QObject::connect(
            &temporizador, &QTimer::timeout, &temporizador, [this, accion = std::move(accion)] {
                if (auto* modal = qobject_cast<T*>(QApplication::activeModalWidget())) {
                    temporizador.stop();
                    accion(modal);
                }
            });
        temporizador.start();
    }
    AlAbrirse(const AlAbrirse&) = delete;
    AlAbrirse& operator=(const AlAbrirse&) = delete;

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

// The contrast of a list row's text with its background, as painted: the background is the
// colour that covers most of the row right of `desde` (past the row's pictures), the text the
// pixel there that stands out from it most.
inline double contrasteDeFila(QAbstractItemView* lista, int fila, int desde) {
    const QImage imagen = lista->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const qreal dpr = imagen.devicePixelRatio();
    const QRect r = lista->visualRect(lista->model()->index(fila, 0)).adjusted(desde, 3, -3, -3);
    const QRect zona =
        QRect((QPointF(r.topLeft()) * dpr).toPoint(), (QSizeF(r.size()) * dpr).toSize()) &
        imagen.rect();
    QHash<QRgb, int> cuenta;
    for (int y = zona.top(); y <= zona.bottom(); ++y)
        for (int x = zona.left(); x <= zona.right(); ++x)
            ++cuenta[imagen.pixel(x, y)];
    QRgb fondo = 0;
    int veces = 0;
    for (auto it = cuenta.cbegin(); it != cuenta.cend(); ++it)
        if (it.value() > veces)
            std::tie(fondo, veces) = std::pair(it.key(), it.value());
    double mayor = 1;
    for (auto it = cuenta.cbegin(); it != cuenta.cend(); ++it)
        mayor = std::max(mayor, contraste(QColor(it.key()), QColor(fondo)));
    return mayor;
}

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
    TLecturaForm lectura;

    // `diario`, when given, keeps the reading (Ctrl+D).
    explicit LecturaAbierta(const std::array<std::int32_t, numPosiciones>& elegidas = {0, 1, 2, 3,
                                                                                       4},
                            Diario* diario = nullptr)
        : lectura(&principal, diario) {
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
