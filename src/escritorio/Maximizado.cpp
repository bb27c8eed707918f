#include "Maximizado.h"

#include <QEvent>
#include <QLayout>
#include <QWidget>
#include <QWindow>

namespace {

bool agrandada(Qt::WindowStates estado) {
    return estado & (Qt::WindowMaximized | Qt::WindowFullScreen);
}

class Maximizado : public QObject {
public:
    explicit Maximizado(QWidget* ventana) : QObject(ventana), ventana(ventana) {
        ventana->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override {
        if (objeto != ventana)
            return false;
        switch (evento->type()) {
        case QEvent::Show:
            vigilar();
            break;
        case QEvent::Resize:
            centrar();
            [[fallthrough]];
        case QEvent::WindowStateChange:
            recuperarTamano();
            break;
        default:
            break;
        }
        return false;
    }

private:
    // The request to maximise leaves at once, before the window learns its new state from
    // the compositor: the size limit has to go right then, or the new size is refused.
    void vigilar() {
        QWindow* w = ventana->windowHandle();
        if (!w || vigilada == w)
            return;
        vigilada = w;
        connect(w, &QWindow::windowStateChanged, this, [this](Qt::WindowState estado) {
            if (!agrandada(estado) || diseno.isValid() ||
                ventana->minimumSize() != ventana->maximumSize())
                return;
            diseno = ventana->minimumSize();
            ventana->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        });
    }

    // Back to normal at the designed size: fixed again.
    void recuperarTamano() {
        if (diseno.isValid() && !agrandada(ventana->windowState()) && ventana->size() == diseno) {
            ventana->setMaximumSize(diseno);
            diseno = QSize();
        }
    }

    // The designed layout, centred in whatever room the window has beyond its designed size
    // (its minimum). Some window managers enlarge a window without calling it maximised.
    void centrar() {
        const QSize holgura = (ventana->size() - ventana->minimumSize()).expandedTo(QSize(0, 0));
        if (QLayout* disposicion = ventana->layout()) {
            // Margins would change the size the window asks for, and a message box takes
            // that as its fixed size again: the layout centres itself instead.
            disposicion->setAlignment(holgura.isNull() ? Qt::Alignment() : Qt::AlignCenter);
            return;
        }
        const QPoint margen(holgura.width() / 2, holgura.height() / 2);
        for (QWidget* hijo : ventana->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (!hijo->isWindow())
                hijo->move(hijo->pos() + margen - desplazado);
        desplazado = margen;
    }

    QWidget* ventana;
    QWindow* vigilada = nullptr;
    QSize diseno;      // valid while the window may be larger than designed
    QPoint desplazado; // how far the layout is moved from the top-left corner
};

} // namespace

void admitirMaximizado(QWidget* ventana) {
    new Maximizado(ventana);
}
