#pragma once

#include <QLineEdit>

class QAccessibleInterface;

// A one-line field that a screen reader hears whole as it takes the focus.
// - A line edit moves its cursor and selection as it takes the focus, before Qt tells the focus
//   itself; Orca, moved there silently by those, then takes the focus for one it already has
//   and says nothing, or only what is selected. This field does so once the focus is told.
// - Qt tells each character of a line edit's text as a run of attributes of its own, ending
//   where it starts; Orca 43 joins the runs and reads the text one character short. This
//   field's text is one run.
class CampoDeTexto : public QLineEdit {
    Q_OBJECT
public:
    using QLineEdit::QLineEdit;

    static QAccessibleInterface* accesible(QWidget* w);

protected:
    void focusInEvent(QFocusEvent* e) override;
};
