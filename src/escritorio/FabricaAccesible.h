#pragma once

// What a screen reader is told about the program's own widget classes. Qt asks the factory for
// each class a widget is, most derived first, before its own interfaces: a class described here
// is read this way, and its subclasses too unless they are described themselves.

#include <QMetaObject>

class QAccessibleInterface;
class QWidget;

using InterfazAccesible = QAccessibleInterface* (*)(QWidget* w);

// Widgets of class `clase` are described by `hacer`. Call before the first window is created.
// Named by its meta-object, a class renamed in the code keeps its description.
void describirClase(const QMetaObject& clase, InterfazAccesible hacer);
