/*
 * Fetches pictures for a screen's density and has a window's controls renew theirs when it changes
 * screen. An event filter waits for the window to be shown, connects to its QWindow, and on each
 * screen change asks the controls to check their own density.
 */
#include "Densidad.h"

#include "Imagenes.h"

#include <QEvent>
#include <QPointer>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <exception>

QImage imagenDe(const OrigenImagen& origen, qreal escala) {
    try {
        return origen(escala);
    } catch (const std::exception& e) {
        qWarning("vironda: %s", e.what());
    } catch (...) {
        qWarning("vironda: una imagen no se ha podido obtener");
    }
    return QImage();
}

bool densidadAdecuada(const QImage& imagen, qreal escala) {
    return !imagen.isNull() && imagen.devicePixelRatio() == densidadPara(escala);
}

namespace {
// Watches the window's QWindow, which exists only once the window is shown and may be made
// anew, for a move to another screen.
class VigiaPantalla : public QObject {
public:
    explicit VigiaPantalla(QWidget* ventana) : QObject(ventana), ventana(ventana) {
        ventana->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override {
        if (objeto == ventana && evento->type() == QEvent::Show) {
            QWindow* ahora = ventana->windowHandle();
            // Being shown again with the same QWindow must not connect twice. The QPointer clears
            // itself when a QWindow is destroyed, so its replacement is always taken as new.
            if (ahora && ahora != vigilada) {
                vigilada = ahora;
                connect(ahora, &QWindow::screenChanged, this, &VigiaPantalla::avisar);
            }
        }
        return QObject::eventFilter(objeto, evento);
    }

private:
    void avisar() {
        // The search also goes into child dialogs, which are windows of their own; the window()
        // test leaves them out.
        for (QWidget* w : ventana->findChildren<QWidget*>())
            if (auto* control = dynamic_cast<SigueDensidad*>(w); control && w->window() == ventana)
                control->seguirDensidad();
    }

    QWidget* ventana;
    QPointer<QWindow> vigilada;
};
} // namespace

void seguirPantalla(QWidget* ventana) {
    // The window owns the watcher and deletes it.
    new VigiaPantalla(ventana);
}
