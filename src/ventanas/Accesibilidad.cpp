#include "Accesibilidad.h"

#include "AvisoBreve.h"
#include "BarajaForm.h"
#include "CampoDeTexto.h"
#include "ElementosLectura.h"
#include "FMainForm.h"
#include "FabricaAccesible.h"
#include "LecturaForm.h"
#include "TImageBoton.h"
#include "TPanel.h"

#include <QAccessibleWidget>
#include <QApplication>

namespace {

// A brief message, a notification. Orca reads a notification in a dialog after the dialog's
// name, as its context; told as the application's own, it is heard alone.
class AvisoAccesible : public QAccessibleWidget {
public:
    explicit AvisoAccesible(QWidget* w) : QAccessibleWidget(w, QAccessible::Notification) {}

    QAccessibleInterface* parent() const override {
        return QAccessible::queryAccessibleInterface(qApp);
    }
};

// The reading, a dialog described by its whole text, which Orca reads as it opens and again
// each time it is active again. While a brief message stands or waits for it, as when a
// dialog of its own has closed, the reading describes itself no more: the message is heard
// after the window's name alone.
class LecturaAccesible : public QAccessibleWidget {
public:
    explicit LecturaAccesible(QWidget* w) : QAccessibleWidget(w, QAccessible::Dialog) {}

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Description &&
            static_cast<const TLecturaForm*>(widget())->Aviso->ocupado())
            return QString();
        return QAccessibleWidget::text(t);
    }
};

} // namespace

void instalarAccesibilidad() {
    // A window, read with its description (the instruction) when it opens.
    describirClase(TMainForm::staticMetaObject, [](QWidget* w) -> QAccessibleInterface* {
        return new QAccessibleWidget(w, QAccessible::Window);
    });
    // A bevelled panel is a plain container. As a QFrame it would be a frame, which
    // screen readers take for a window of its own.
    describirClase(TPanel::staticMetaObject, [](QWidget* w) -> QAccessibleInterface* {
        return new QAccessibleWidget(w, QAccessible::Pane);
    });
    // A notification: Orca reads one as it shows.
    describirClase(AvisoBreve::staticMetaObject,
                   [](QWidget* w) -> QAccessibleInterface* { return new AvisoAccesible(w); });
    describirClase(TLecturaForm::staticMetaObject,
                   [](QWidget* w) -> QAccessibleInterface* { return new LecturaAccesible(w); });
    describirClase(CaraPequena::staticMetaObject, CaraPequena::accesible);
    describirClase(TextoDeCarta::staticMetaObject, TextoDeCarta::accesible);
    describirClase(ContenidoLectura::staticMetaObject, ContenidoLectura::accesible);
    describirClase(ElementoLectura::staticMetaObject, ElementoLectura::accesible);
    describirClase(CampoDeTexto::staticMetaObject, CampoDeTexto::accesible);
    // Qt's own buttons have classes of their own; this is a picture button.
    describirClase(QAbstractButton::staticMetaObject, botonDeImagenAccesible);
}
