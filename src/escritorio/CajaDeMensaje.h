#pragma once

// The program's message boxes, captioned with the application title. Each returns once it is
// dismissed.

class QString;
class QWidget;

// Information box with one OK button.
void mostrarInformacion(QWidget* padre, const QString& mensaje);

// Error box with one OK button.
void mostrarErrorEnCaja(QWidget* padre, const QString& mensaje);
