#pragma once

#include <QElapsedTimer>
#include <QEvent>
#include <QEventLoop>
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

// Qt 6.4's Wayland client answers a window's frame callbacks on a thread of its own, and
// hiding or deleting the window does not wait for that thread: when the compositor's answer
// to the window's last frame arrives just then, the callback is freed twice or runs on a
// deleted window, and the program aborts ("wl_proxy_unref: Assertion", "QMutex: destroying
// locked mutex"). A dialog closed by a key or a click just after it last painted meets it.
// So, on Wayland, a window paints no more and waits for that answer (a tenth of a second at
// most: a hidden or minimised window may get none) before it is hidden.
inline void esperarMarcoAntesDeOcultar(QWidget* ventana) {
    QWindow* w = ventana->windowHandle();
    if (!w || !w->handle() || !w->isExposed() ||
        !QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
        return;
    // Qt delivers a window's update request once no frame callback is outstanding.
    struct Respuesta : QObject {
        bool llego = false;
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() != QEvent::UpdateRequest)
                return false;
            llego = true;
            return true; // nothing painted: a new frame would ask for a new callback
        }
    } respuesta;
    ventana->setUpdatesEnabled(false);
    w->installEventFilter(&respuesta);
    w->requestUpdate();
    QElapsedTimer reloj;
    reloj.start();
    // Polled: Qt ignores "wait for more events" when processing events for a given time.
    while (!respuesta.llego && reloj.elapsed() < 100)
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 10);
    w->removeEventFilter(&respuesta);
    ventana->setUpdatesEnabled(true);
}

// A top-level window that waits as above whenever it is hidden: closed, or a dialog done.
template <class Ventana> class OcultableEnWayland : public Ventana {
public:
    using Ventana::Ventana;
    void setVisible(bool visible) override {
        if (!visible && this->isVisible() && this->isWindow() && !esperando) {
            esperando = true;
            esperarMarcoAntesDeOcultar(this);
            esperando = false;
        }
        Ventana::setVisible(visible);
    }

private:
    bool esperando = false;
};
