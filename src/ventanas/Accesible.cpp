#include "Accesible.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>

namespace {

// The property that makes a button a card slot, and holds whether it is picked.
constexpr const char* propiedadElegida = "vironda_elegida";

// A picture button. A card slot (one marked by marcarRanura) is checked while
// its card is picked, and goes out as a check box: on AT-SPI Qt has no toggle
// button, and screen readers speak neither the checked state of a push button
// nor a changed name. The role is asked for each time because the interface
// can be made before the slot is marked.
class BotonAccesible : public QAccessibleWidget {
public:
    explicit BotonAccesible(QWidget* w) : QAccessibleWidget(w, QAccessible::Button) {}

    QAccessible::Role role() const override {
        return esRanura() ? QAccessible::CheckBox : QAccessible::Button;
    }
    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        if (esRanura()) {
            s.checkable = true;
            s.checked = ranuraMarcada(widget());
        }
        return s;
    }
    QStringList actionNames() const override {
        return QStringList{pressAction()} + QAccessibleWidget::actionNames();
    }
    void doAction(const QString& accion) override {
        // Deferred: the fifth pick opens a modal window, and the caller waits for the answer.
        if (accion == pressAction())
            static_cast<QAbstractButton*>(widget())->animateClick();
        else
            QAccessibleWidget::doAction(accion);
    }

private:
    bool esRanura() const { return widget()->property(propiedadElegida).isValid(); }
};

// The reading's scrolled contents: its items, and nothing of what lies under them.
class ContenidoAccesible : public QAccessibleWidget {
public:
    explicit ContenidoAccesible(QWidget* w) : QAccessibleWidget(w, QAccessible::Client) {}

    int childCount() const override { return int(elementos().size()); }
    QAccessibleInterface* child(int i) const override {
        const auto lista = elementos();
        return i >= 0 && i < lista.size() ? QAccessible::queryAccessibleInterface(lista[i])
                                          : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* hijo) const override {
        return hijo ? int(elementos().indexOf(qobject_cast<ElementoLectura*>(hijo->object()))) : -1;
    }

private:
    QList<ElementoLectura*> elementos() const {
        return widget()->findChildren<ElementoLectura*>(Qt::FindDirectChildrenOnly);
    }
};

// A reading item: its text and nothing more. Orca names the role of a focused label
// ("etiqueta") but not of a plain container, so the item is one, with no parts of its own.
class ElementoAccesible : public QAccessibleWidget {
public:
    explicit ElementoAccesible(QWidget* w) : QAccessibleWidget(w, QAccessible::Client) {}

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name)
            return static_cast<const ElementoLectura*>(widget())->lectura();
        return QAccessibleWidget::text(t);
    }
    int childCount() const override { return 0; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
};

// Gives the keyboard focus back to a window as it is activated, before Qt tells assistive
// technology that the window is active. Orca names a window (title, role and description)
// when it is activated; if it has already heard the focus land in it, it says only where.
class FocoAntesQueVentana : public QObject {
public:
    explicit FocoAntesQueVentana(QWidget* ventana) : QObject(ventana), ventana(ventana) {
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
            deleteLater();
        }
        return false;
    }

private:
    QWidget* ventana;
};

QAccessibleInterface* fabrica(const QString& clase, QObject* objeto) {
    auto* w = qobject_cast<QWidget*>(objeto);
    if (!w)
        return nullptr;
    // A window, read with its description (the instruction) when it opens.
    if (clase == QLatin1String("TMainForm"))
        return new QAccessibleWidget(w, QAccessible::Window);
    // A bevelled panel is a plain container. As a QFrame it would be a frame, which
    // screen readers take for a window of its own.
    if (clase == QLatin1String("TPanel"))
        return new QAccessibleWidget(w, QAccessible::Pane);
    if (clase == QLatin1String("ContenidoLectura"))
        return new ContenidoAccesible(w);
    if (clase == QLatin1String("ElementoLectura"))
        return new ElementoAccesible(w);
    // Qt's own buttons have classes of their own; this is a picture button.
    if (clase == QLatin1String("QAbstractButton"))
        return new BotonAccesible(w);
    return nullptr;
}

} // namespace

void instalarAccesibilidad() {
    static bool hecho = false;
    if (!hecho)
        QAccessible::installFactory(fabrica);
    hecho = true;
}

void marcarRanura(QAbstractButton* ranura, bool elegida) {
    const QVariant antes = ranura->property(propiedadElegida);
    ranura->setProperty(propiedadElegida, elegida);
    if (antes.isValid() && antes.toBool() != elegida) {
        QAccessible::State cambio;
        cambio.checked = true;
        QAccessibleStateChangeEvent evento(ranura, cambio);
        QAccessible::updateAccessibility(&evento);
    }
}

void focoAntesQueVentana(QWidget* ventana) {
    new FocoAntesQueVentana(ventana);
}

bool ranuraMarcada(const QWidget* ranura) {
    return ranura->property(propiedadElegida).toBool();
}

ElementoLectura::ElementoLectura(QWidget* parent, const QLabel* titulo, const QLabel* nombre,
                                 const QLabel* texto)
    : QWidget(parent), titulo(titulo), nombre(nombre), texto(texto) {
    setFocusPolicy(Qt::TabFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // The row with a margin for the ring; the last row ends where the contents do.
    const QRect fila = titulo->geometry() | nombre->geometry() | texto->geometry();
    const QRect dentro(0, 0, QWIDGETSIZE_MAX, parent->minimumHeight());
    setGeometry(fila.adjusted(-3, -3, 3, 3) & dentro);
}

QString ElementoLectura::lectura() const {
    return QStringLiteral("%1 %2. %3")
        .arg(titulo->text().trimmed(), nombre->text().trimmed(), texto->text().trimmed());
}

void ElementoLectura::paintEvent(QPaintEvent*) {
    if (!hasFocus())
        return;
    QPainter p(this);
    p.setPen(QPen(palette().color(QPalette::Highlight), 2));
    p.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
}

void ElementoLectura::focusInEvent(QFocusEvent* e) {
    // Reaching an item shows it whole.
    for (QWidget* w = parentWidget(); w; w = w->parentWidget())
        if (auto* area = qobject_cast<QScrollArea*>(w)) {
            area->ensureWidgetVisible(this, 0, 0);
            break;
        }
    update();
    QWidget::focusInEvent(e);
}

void ElementoLectura::focusOutEvent(QFocusEvent* e) {
    update();
    QWidget::focusOutEvent(e);
}
