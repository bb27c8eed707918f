#include "Accesibilidad.h"

#include "ElementosLectura.h"
#include "FMainForm.h"
#include "FabricaAccesible.h"
#include "TImageBoton.h"
#include "TPanel.h"

#include <QAccessibleWidget>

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
    describirClase(ContenidoLectura::staticMetaObject, ContenidoLectura::accesible);
    describirClase(ElementoLectura::staticMetaObject, ElementoLectura::accesible);
    // Qt's own buttons have classes of their own; this is a picture button.
    describirClase(QAbstractButton::staticMetaObject, botonDeImagenAccesible);
}
