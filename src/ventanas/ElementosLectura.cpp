#include "ElementosLectura.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>

namespace {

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

} // namespace

QAccessibleInterface* ContenidoLectura::accesible(QWidget* w) {
    return new ContenidoAccesible(w);
}

QAccessibleInterface* ElementoLectura::accesible(QWidget* w) {
    return new ElementoAccesible(w);
}

ElementoLectura::ElementoLectura(QWidget* parent, const QLabel* titulo, const QLabel* nombre,
                                 const QLabel* texto)
    : QWidget(parent), titulo(titulo), nombre(nombre), texto(texto) {
    setFocusPolicy(Qt::TabFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // The row with a margin for the ring; the last row ends where the contents do.
    const QRect fila =
        titulo->geometry() | (nombre ? nombre->geometry() : QRect()) | texto->geometry();
    const QRect dentro(0, 0, QWIDGETSIZE_MAX, parent->minimumHeight());
    setGeometry(fila.adjusted(-3, -3, 3, 3) & dentro);
}

QString ElementoLectura::lectura() const {
    if (!nombre)
        return QStringLiteral("%1 %2").arg(titulo->text().trimmed(), texto->text().trimmed());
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
