#include "Accesibilidad.h"

#include "AvisoBreve.h"
#include "CampoDeTexto.h"
#include "ElementosLectura.h"
#include "FMainForm.h"
#include "FabricaAccesible.h"
#include "LecturaForm.h"
#include "TImageBoton.h"
#include "TPanel.h"

#include <QAccessibleWidget>

namespace {

// The reading, a dialog described by its whole text, which Orca reads as it opens. Orca reads
// a dialog's description again as the context of a notification in it: while a brief message
// shows, the reading describes itself no more, and the message is heard after the window's
// name alone.
class LecturaAccesible : public QAccessibleWidget {
public:
    explicit LecturaAccesible(QWidget* w) : QAccessibleWidget(w, QAccessible::Dialog) {}

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Description &&
            static_cast<const TLecturaForm*>(widget())->Aviso->isVisible())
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
    describirClase(AvisoBreve::staticMetaObject, [](QWidget* w) -> QAccessibleInterface* {
        return new QAccessibleWidget(w, QAccessible::Notification);
    });
    describirClase(TLecturaForm::staticMetaObject,
                   [](QWidget* w) -> QAccessibleInterface* { return new LecturaAccesible(w); });
    describirClase(ContenidoLectura::staticMetaObject, ContenidoLectura::accesible);
    describirClase(ElementoLectura::staticMetaObject, ElementoLectura::accesible);
    describirClase(CampoDeTexto::staticMetaObject, CampoDeTexto::accesible);
    // Qt's own buttons have classes of their own; this is a picture button.
    describirClase(QAbstractButton::staticMetaObject, botonDeImagenAccesible);
}
