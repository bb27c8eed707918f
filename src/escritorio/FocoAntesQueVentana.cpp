#include "FocoAntesQueVentana.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

namespace {

// Its object name, by which a window's one watcher is found.
constexpr const char* nombreVigia = "vironda_focoAntesQueVentana";

// Gives the keyboard focus back to a window as it is activated, before Qt tells assistive
// technology that the window is active. Orca names a window (title, role and description)
// when it is activated; if it has already heard the focus land in it, it says only where.
class FocoAntesQueVentana : public QObject {
public:
    explicit FocoAntesQueVentana(QWidget* ventana) : QObject(ventana), ventana(ventana) {
        setObjectName(QLatin1String(nombreVigia));
        // Filters installed last run first: this one before the accessibility bridge's.
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override {
        // Once the box is gone: while it is up, the window may be activated only to hand
        // the activation back to it.
        if (objeto == ventana && evento->type() == QEvent::WindowActivate &&
            !QApplication::activeModalWidget()) {
            if (QWidget* foco = ventana->focusWidget())
                foco->setFocus(Qt::ActiveWindowFocusReason);
            // At once: a box opened before the deferred delete must get a watcher of its own.
            setObjectName(QString());
            qApp->removeEventFilter(this);
            deleteLater();
        }
        return false;
    }

private:
    QWidget* ventana;
};

} // namespace

void focoAntesQueVentana(QWidget* ventana) {
    // One watcher a window, however many boxes open before it is active again.
    if (!ventana->findChild<QObject*>(QLatin1String(nombreVigia), Qt::FindDirectChildrenOnly))
        new FocoAntesQueVentana(ventana);
}
