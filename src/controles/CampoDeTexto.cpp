/*
 * A line edit that handles its focus late, and the accessible object that presents it to screen
 * readers. The accessible object keeps no copy of text, cursor or selection: it reads and changes
 * them in the QLineEdit it wraps, so the two cannot drift apart. Insertions and deletions both
 * pass through replaceText, which is where the read-only check stands. On the focus side, a mouse
 * click is handled at once, and any other reason is queued and checked again when its turn comes.
 */
#include "CampoDeTexto.h"

#include <QAccessibleWidget>
#include <QFocusEvent>

namespace {

// The field as Qt's own line edit presents it, but for its text attributes.
class CampoAccesible : public QAccessibleWidget,
                       public QAccessibleTextInterface,
                       public QAccessibleEditableTextInterface {
public:
    explicit CampoAccesible(QWidget* w) : QAccessibleWidget(w, QAccessible::EditableText) {
        addControllingSignal(QStringLiteral("textChanged(QString)"));
        addControllingSignal(QStringLiteral("returnPressed()"));
    }

    // Unchecked cast: the widget handed to accesible must be a QLineEdit.
    QLineEdit* campo() const { return static_cast<QLineEdit*>(widget()); }

    void* interface_cast(QAccessible::InterfaceType tipo) override {
        // The pointer leaves as void*, so it is first cast to the very base asked for: with
        // several bases, a plain `this` would point at the wrong one.
        if (tipo == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        if (tipo == QAccessible::EditableTextInterface)
            return static_cast<QAccessibleEditableTextInterface*>(this);
        return QAccessibleWidget::interface_cast(tipo);
    }

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Value)
            return campo()->echoMode() == QLineEdit::Normal ? campo()->text() : QString();
        QString s = QAccessibleWidget::text(t);
        // With no description set, the placeholder is given instead, so the hint is heard too.
        if (t == QAccessible::Description && s.isEmpty())
            s = campo()->placeholderText();
        return s;
    }
    void setText(QAccessible::Text t, const QString& texto) override {
        if (t == QAccessible::Value && !campo()->isReadOnly())
            campo()->setText(texto);
        else
            QAccessibleWidget::setText(t, texto);
    }
    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.editable = !campo()->isReadOnly();
        s.readOnly = campo()->isReadOnly();
        s.selectableText = true;
        s.passwordEdit = campo()->echoMode() != QLineEdit::Normal;
        return s;
    }

    // Selection and cursor.
    void selection(int indice, int* desde, int* hasta) const override {
        *desde = *hasta = 0;
        // A line edit has one selection at most, so only index 0 can hold one; otherwise both ends
        // stay 0.
        if (indice == 0 && campo()->hasSelectedText()) {
            *desde = campo()->selectionStart();
            *hasta = *desde + int(campo()->selectedText().size());
        }
    }
    int selectionCount() const override { return campo()->hasSelectedText() ? 1 : 0; }
    void addSelection(int desde, int hasta) override { setSelection(0, desde, hasta); }
    void removeSelection(int) override { campo()->deselect(); }
    // The interface gives start and end, QLineEdit wants start and length: 2 and 5 become
    // setSelection(2, 3).
    void setSelection(int, int desde, int hasta) override {
        campo()->setSelection(desde, hasta - desde);
    }
    int cursorPosition() const override { return campo()->cursorPosition(); }
    void setCursorPosition(int posicion) override { campo()->setCursorPosition(posicion); }

    // Text.
    QString text(int desde, int hasta) const override {
        // The end is exclusive: 2 to 5 takes the three characters at 2, 3 and 4.
        return campo()->text().mid(desde, hasta - desde);
    }
    int characterCount() const override { return int(campo()->text().size()); }
    QRect characterRect(int offset) const override {
        // Where the field draws it, unscrolled: near enough for a screen reader's mouse review.
        const QString t = campo()->text();
        const QFontMetrics m = campo()->fontMetrics();
        const QRect dentro = campo()->contentsRect();
        const int x =
            dentro.left() + campo()->textMargins().left() + m.horizontalAdvance(t.left(offset));
        // The offset just past the last character is a valid cursor place with no character to
        // measure, so it gets a width of 1.
        const int ancho = offset < t.size() ? m.horizontalAdvance(t.at(offset)) : 1;
        const QPoint arriba(x, dentro.center().y() - m.height() / 2);
        return QRect(campo()->mapToGlobal(arriba), QSize(ancho, m.height()));
    }
    int offsetAtPoint(const QPoint& punto) const override {
        return campo()->cursorPositionAt(campo()->mapFromGlobal(punto));
    }
    // A line edit scrolls to keep its cursor in view, so moving the cursor does the scrolling; the
    // user's cursor moves with it.
    void scrollToSubstring(int, int hasta) override { campo()->setCursorPosition(hasta); }
    // Plain text: one run, the whole of it.
    QString attributes(int, int* desde, int* hasta) const override {
        *desde = 0;
        *hasta = characterCount();
        return QString();
    }

    // Editing.
    void deleteText(int desde, int hasta) override { replaceText(desde, hasta, QString()); }
    void insertText(int offset, const QString& texto) override {
        replaceText(offset, offset, texto);
    }
    void replaceText(int desde, int hasta, const QString& texto) override {
        // QLineEdit::setText works on a read-only field as well, so the refusal has to be made
        // here.
        if (campo()->isReadOnly())
            return;
        QString t = campo()->text();
        // In "abcdef", replacing 2 to 4 with "X" gives "abXef"; equal ends only insert, and an
        // empty text only deletes.
        t.replace(desde, hasta - desde, texto);
        campo()->setText(t);
    }
};

} // namespace

QAccessibleInterface* CampoDeTexto::accesible(QWidget* w) {
    return new CampoAccesible(w);
}

void CampoDeTexto::focusInEvent(QFocusEvent* e) {
    // A click places the cursor itself, at once.
    if (e->reason() == Qt::MouseFocusReason) {
        QLineEdit::focusInEvent(e);
        return;
    }
    // The event does not outlive this call, so only its reason is carried into the queued one.
    // With `this` as context, the call is dropped if the field is destroyed first.
    const Qt::FocusReason razon = e->reason();
    QMetaObject::invokeMethod(
        this,
        [this, razon] {
            // The focus may have moved on while the call waited; handling it now would leave an
            // unfocused field acting as a focused one.
            if (!hasFocus())
                return;
            QFocusEvent tarde(QEvent::FocusIn, razon);
            QLineEdit::focusInEvent(&tarde);
        },
        Qt::QueuedConnection);
}
